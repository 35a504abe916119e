/*
 * Turns a request and its reply into one line of text and appends it to the log. open picks
 * standard output or a file, record builds the line field by field with the small append helpers,
 * and phoneTag puts a short digest in place of the phone id. Threads may record at the same time:
 * each builds its own line, and only the write is under the mutex.
 */
#include "server/access_log.h"

#include <openssl/evp.h>

#include <charconv>
#include <ctime>

namespace server {
namespace {

constexpr const char* kHex = "0123456789ABCDEF";

// Bytes outside printable ASCII, spaces and "%" percent-encoded: a field never holds a space or a line break.
void appendEscaped(std::string& out, const std::string& text) {
  // As unsigned char, bytes from 0x80 up stay positive, which the table lookups need. A space
  // becomes %20, and % itself becomes %25 so that it cannot be taken for the start of an escape.
  for (unsigned char c : text) {
    if (c > ' ' && c < 0x7f && c != '%') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
}

void appendTime(std::string& out) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // Formatted once a second by each thread.
  thread_local std::time_t formattedSecond = -1;
  thread_local char formatted[32];
  if (seconds != formattedSecond) {
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::strftime(formatted, sizeof(formatted), "%Y-%m-%dT%H:%M:%S.", &utc);
    formattedSecond = seconds;
  }
  // The three digits are written one by one to keep leading zeros: 47 gives 0, 4, 7.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  out += formatted;
  out += static_cast<char>('0' + ms / 100);
  out += static_cast<char>('0' + ms / 10 % 10);
  out += static_cast<char>('0' + ms % 10);
  out += 'Z';
}

// to_chars ignores the locale, so the decimal sign stays a point. It writes no terminating zero,
// hence the append up to end.
template <class Number, class... Format>
void appendNumber(std::string& out, Number n, Format... format) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof(text), n, format...).ptr;
  out.append(text, end);
}

}  // namespace

std::string phoneTag(const std::string& phoneId) {
  // Looked up once: finding the digest is most of the cost of one.
  static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // The tag needs eight digest bytes; when they cannot be had, the field reads the same as for a
  // request without a phone.
  if (!sha256 || !EVP_Digest(phoneId.data(), phoneId.size(), digest, &length, sha256, nullptr) || length < 8)
    return "-";
  std::string tag;
  for (int i = 0; i < 8; ++i) {
    tag += "0123456789abcdef"[digest[i] >> 4];
    tag += "0123456789abcdef"[digest[i] & 15];
  }
  return tag;
}

std::unique_ptr<AccessLog> AccessLog::open(const std::filesystem::path& where, std::string& error) {
  // Standard output is not owned, so the destructor leaves it open.
  if (where == "-") return std::unique_ptr<AccessLog>(new AccessLog(stdout, false));
  // Mode a keeps the earlier lines, and e closes the descriptor on exec.
  FILE* out = std::fopen(where.c_str(), "ae");
  if (!out) {
    error = where.string() + ": cannot be opened for appending";
    return nullptr;
  }
  return std::unique_ptr<AccessLog>(new AccessLog(out, true));
}

AccessLog::~AccessLog() {
  if (owned_) std::fclose(out_);
}

void AccessLog::record(const httplib::Request& req, const httplib::Response& res, Exchange exchange,
                       std::chrono::nanoseconds took) {
  std::string text;
  text.reserve(160);
  appendTime(text);
  text += ' ';
  text += req.remote_addr.empty() ? "-" : req.remote_addr;
  text += ' ';
  // A request line that did not parse may leave any text as the method.
  appendEscaped(text, req.method.empty() ? "-" : req.method);
  text += ' ';
  appendEscaped(text, req.path.empty() ? "-" : req.path);
  text += ' ';
  appendNumber(text, res.status);
  text += ' ';
  appendNumber(text, res.body.size());
  text += ' ';
  // Milliseconds with three decimals: 12345678 nanoseconds are written as 12.346.
  appendNumber(text, std::chrono::duration<double, std::milli>(took).count(), std::chars_format::fixed, 3);
  text += ' ';
  text += nameOf(exchange);
  text += ' ';
  // Only these four exchanges get a tag; a phoneId parameter on another request is ignored.
  const bool protocol = exchange == Exchange::Settings || exchange == Exchange::Restore ||
                        exchange == Exchange::Save || exchange == Exchange::Activate;
  text += protocol && req.has_param("phoneId") ? phoneTag(req.get_param_value("phoneId")) : "-";
  text += '\n';
  std::lock_guard lock(mutex_);
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
}

}  // namespace server

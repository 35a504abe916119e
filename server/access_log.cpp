#include "server/access_log.h"

#include <openssl/evp.h>

#include <ctime>

namespace server {
namespace {

constexpr const char* kHex = "0123456789ABCDEF";

// Bytes outside printable ASCII, spaces and "%" percent-encoded: a field never holds a space or a line break.
void appendEscaped(std::string& out, const std::string& text) {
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
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  const size_t n = std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + n, sizeof(text) - n, ".%03dZ", static_cast<int>(ms));
  out += text;
}

}  // namespace

std::string phoneTag(const std::string& phoneId) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!EVP_Digest(phoneId.data(), phoneId.size(), digest, &length, EVP_sha256(), nullptr) || length < 8) return "-";
  std::string tag;
  for (int i = 0; i < 8; ++i) {
    tag += "0123456789abcdef"[digest[i] >> 4];
    tag += "0123456789abcdef"[digest[i] & 15];
  }
  return tag;
}

std::unique_ptr<AccessLog> AccessLog::open(const std::filesystem::path& where, std::string& error) {
  if (where == "-") return std::unique_ptr<AccessLog>(new AccessLog(stdout, false));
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
  char figures[64];
  std::snprintf(figures, sizeof(figures), " %d %zu %.3f ", res.status, res.body.size(),
                std::chrono::duration<double, std::milli>(took).count());
  text += figures;
  text += nameOf(exchange);
  text += ' ';
  const bool protocol = exchange == Exchange::Settings || exchange == Exchange::Restore ||
                        exchange == Exchange::Save || exchange == Exchange::Activate;
  text += protocol && req.has_param("phoneId") ? phoneTag(req.get_param_value("phoneId")) : "-";
  text += '\n';
  std::lock_guard lock(mutex_);
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
}

}  // namespace server

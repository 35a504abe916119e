/*
 * Turns GET and form calls into startRequest() calls, encoding names and values on the way.
 * encodeFields() writes the pairs for both the query string and the POST body, fileUrl() encodes a
 * path piece by piece, and both build on percentEncode(). No state is kept between calls.
 */
#include "engine/net/web_request.h"

#include "engine/net/request_backend.h"

// What the libcurl and the browser back ends share: the request itself and the encoding of
// queries, forms and file addresses.
namespace engine::net {

WebRequest::WebRequest(const Key&, std::string url) : url_(std::move(url)) {}

WebRequestPtr get(const std::string& url, const RequestOptions& options) { return startRequest(url, options, nullptr); }

// The "?" is added whenever there are fields, so url must not bring a query of its own.
WebRequestPtr get(const std::string& url, const Fields& query, const RequestOptions& options) {
  return get(query.empty() ? url : url + "?" + encodeFields(query), options);
}

WebRequestPtr postForm(const std::string& url, const Fields& form, const RequestOptions& options) {
  const std::string body = encodeFields(form);
  // The body is a local, so the pointer is valid only until this call returns.
  return startRequest(url, options, &body);
}

std::string percentEncode(std::string_view value) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  for (const char ch : value) {
    // Unsigned, because a negative char would index outside kHex. Byte 0xC3 gives 12 and 3,
    // written as %C3.
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string encodeFields(const Fields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // Each pair adds at least "=", so only the first finds out empty.
    if (!out.empty()) out += '&';
    out += percentEncode(name);
    out += '=';
    out += percentEncode(value);
  }
  return out;
}

std::string fileUrl(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  if (ec) absolute = path;
  std::string out = "file://";
  const std::string text = absolute.generic_string();
  size_t start = 0;
  while (start <= text.size()) {
    size_t slash = text.find('/', start);
    if (slash == std::string::npos) slash = text.size();
    out += percentEncode(std::string_view(text).substr(start, slash - start));
    if (slash < text.size()) out += '/';
    start = slash + 1;
  }
  return out;
}

}  // namespace engine::net

#pragma once
// For the back ends of web.h only (libcurl on the desktop, fetch in the browser).
#include <string>

#include "engine/net/web_request.h"

namespace engine::net {

// Starts a GET, or a POST of `postBody` (already URL-encoded) when it is given.
WebRequestPtr startRequest(const std::string& url, const RequestOptions& options, const std::string* postBody);

}  // namespace engine::net

#pragma once
#include <httplib.h>

#include <optional>
#include <span>
#include <string>

#include "server/request_fields.h"
#include "server/settings.h"

namespace server {

// "error_type" of the error replies.
enum ErrorType {
  kBadRequest = 1,      // a field missing or malformed, an unknown address or method
  kUnknownApp = 2,      // appId is not the application these settings serve
  kNoCopy = 3,          // restore of a phone that never saved
  kTooLarge = 4,        // address or body over the limits
  kServerFailure = 5,   // the database failed
  kTooFast = 6,         // a board score rose faster than levels can be played
  kNameRefused = 7,     // a board name that cannot be taken; the message says why
};

void reply(httplib::Response& res, int status, const Json& body);

// Nothing the client sent is echoed: the game looks for some member names in the raw reply text.
Json errorBody(ErrorType type, const std::string& message);

// The request's fields when they are well-formed and for the application served; otherwise the
// error reply is made and nullopt returned.
std::optional<RequestFields> accept(const Settings& settings, const httplib::Request& req, httplib::Response& res,
                                    std::span<const FieldRule> rules);

// The request's fields (query, and form of a POST) as they came, each as often as it came.
RequestFields::Params paramsOf(const httplib::Request& req);

}  // namespace server

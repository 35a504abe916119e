/*
 * Turns a request into checked fields or a finished error reply. paramsOf() gathers the raw
 * fields, accept() has RequestFields check them against the caller's rules and then compares
 * appId, and a refusal goes out through errorBody() and reply().
 */
#include "server/replies.h"

namespace server {

void reply(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  // With the replace handler, invalid UTF-8 in a string becomes U+FFFD; the default handler would
  // make dump() throw.
  res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

Json errorBody(ErrorType type, const std::string& message) {
  return {{"state", "error"}, {"error_type", type}, {"message", message}};
}

RequestFields::Params paramsOf(const httplib::Request& req) {
  // httplib's own parameters drop a repeated identical field, so the raw texts are read.
  RequestFields::Params params;
  const size_t query = req.target.find('?');
  if (query != std::string::npos) RequestFields::parseForm(std::string_view(req.target).substr(query + 1), params);
  // Added to the same multimap: a field in both query and form counts twice, and read() refuses
  // it.
  if (req.method == "POST") RequestFields::parseForm(req.body, params);
  return params;
}

std::optional<RequestFields> accept(const Settings& settings, const httplib::Request& req, httplib::Response& res,
                                    std::span<const FieldRule> rules) {
  std::string error;
  // The rules must include appId as a Count, since count() below throws when the name was not
  // asked for.
  auto fields = RequestFields::read(paramsOf(req), rules, error);
  if (!fields) {
    reply(res, 400, errorBody(kBadRequest, error));
  } else if (fields->count("appId") != settings.appId()) {
    reply(res, 200, errorBody(kUnknownApp, "no such application"));
    fields.reset();
  }
  return fields;
}

}  // namespace server

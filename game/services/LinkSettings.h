#pragma once
#include <string>

#include "engine/data/json.h"

namespace game {

// The pages the companion opens (`FaceBookUrl`, `FeedBackUrl`, `more_url`) as a settings reply
// may name them, beside the protocol's own members. A link there may be relative ("about.html"):
// it is the server's own page, taken relative to `ServerHost`, so a fresh deployment's links
// lead to pages it serves wherever it stands.
namespace LinkSettings {

// The stored keys, named as the fields.
inline constexpr const char* kKeys[] = {"FaceBookUrl", "FeedBackUrl", "more_url"};

// An http or https link as it stands; a relative one below `base` (which must be http or https
// itself); anything else, or nothing, gives the empty text, which is never opened.
std::string Resolve(const std::string& link, const std::string& base);
// The members of a settings reply that name a link, each resolved and stored as it comes.
void Apply(const std::string& replyText, const engine::Json& data);
// The links stored by an earlier reply, in place of the built-in ones; with a server and none
// stored yet, the pages its settings name by default.
void ReadStored();

}  // namespace LinkSettings
}  // namespace game

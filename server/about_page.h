#pragma once
#include <string>

namespace server {

// The server's own small page about the game, at /about.html (and at / when no web build is
// served), so the links of the default settings lead somewhere on a fresh deployment.
inline constexpr const char* kAboutPath = "/about.html";

// The page; it offers the web build at / when one is served.
std::string aboutPage(bool webBuildServed);

}  // namespace server

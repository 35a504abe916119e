#pragma once
#include <string>

namespace engine::net {

// libcurl of the ABI its header describes. It is loaded, not linked: it pulls in some thirty
// libraries whose relocations would otherwise delay every start.
inline constexpr const char* kCurlLibrary = "libcurl.so.4";

// Starts loading kCurlLibrary on a thread of its own, unless a library is there already; the
// first request waits for it, and starts it when nothing did.
void prepareWebRequests();

// Waits for a load under way to end: the library's exit handlers must not run while it is still
// setting itself up. The program calls it before it returns.
void settleWebRequests();

// Requests from now on go through `library`, loading on a thread of its own; those in flight
// end as cancelled. One that cannot be loaded makes every request fail, saying why.
void loadRequestLibrary(const std::string& library);

}  // namespace engine::net

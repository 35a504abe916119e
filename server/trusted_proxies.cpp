/*
 * Finds the client's address behind a chain of proxies. Addresses are compared as strings, so both
 * the stored proxies and the forwarded entries go through canonicalAddress first; `peer` must
 * arrive in that form already.
 */
#include "server/trusted_proxies.h"

#include <arpa/inet.h>

#include <cstring>

namespace server {
namespace {

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string canonicalAddress(std::string_view text) {
  const std::string s(trimmed(text));
  char out[INET6_ADDRSTRLEN] = {};
  in_addr v4{};
  if (inet_pton(AF_INET, s.c_str(), &v4) == 1) return inet_ntop(AF_INET, &v4, out, sizeof(out));
  in6_addr v6{};
  if (inet_pton(AF_INET6, s.c_str(), &v6) != 1) return {};
  if (IN6_IS_ADDR_V4MAPPED(&v6)) {
    // The last four bytes of a mapped address are the IPv4 address, already in network order.
    std::memcpy(&v4, &v6.s6_addr[12], 4);
    return inet_ntop(AF_INET, &v4, out, sizeof(out));
  }
  return inet_ntop(AF_INET6, &v6, out, sizeof(out));
}

bool TrustedProxies::add(const std::string& address) {
  const std::string canonical = canonicalAddress(address);
  if (canonical.empty()) return false;
  proxies_.insert(canonical);
  return true;
}

std::string TrustedProxies::clientBehind(const std::string& peer, const std::vector<std::string>& forwardedFor) const {
  std::vector<std::string_view> entries;
  for (const std::string& value : forwardedFor) {
    std::string_view rest = value;
    while (true) {
      const size_t comma = rest.find(',');
      entries.push_back(trimmed(rest.substr(0, comma)));
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  std::string client = peer;
  // From the end, as long as a trusted proxy passed the request on.
  for (auto it = entries.rbegin(); it != entries.rend() && contains(client); ++it) {
    // When this is no address, `client` stays the last trusted proxy reached.
    const std::string address = canonicalAddress(*it);
    // A trusted proxy writes addresses only; anything else came from before it.
    if (address.empty()) break;
    client = address;
  }
  return client;
}

}  // namespace server

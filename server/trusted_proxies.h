#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// An address in one spelling (IPv6 in its short form, an IPv4-mapped IPv6 address as IPv4), so
// that two spellings of one address count as one; empty when `text` is not an address.
std::string canonicalAddress(std::string_view text);

// The proxies in front of the server whose X-Forwarded-For entries are believed.
class TrustedProxies {
 public:
  // Addresses in any spelling; false names the first that is not one.
  bool add(const std::string& address);
  bool empty() const { return proxies_.empty(); }
  bool contains(const std::string& canonical) const { return proxies_.count(canonical) != 0; }

  // The client behind the connection from `peer` (canonical): `peer` itself unless it is a
  // trusted proxy, else the last address of `forwardedFor` (the header's values in order) that
  // no trusted proxy holds. Each trusted proxy adds the address it was reached from at the end,
  // so what comes before that entry was written by the client and may be anything.
  std::string clientBehind(const std::string& peer, const std::vector<std::string>& forwardedFor) const;

 private:
  std::set<std::string> proxies_;
};

}  // namespace server

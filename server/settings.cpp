/*
 * Builds the settings from one table, members(), which supplies the defaults, the checks and the
 * wording of the errors. loadOrCreate() writes the defaults when the file is missing, then reads
 * the file back through parse(), so a new file passes the same checks as an edited one. parse()
 * lays the file's members over the defaults, so a finished Settings holds every member of the
 * table and the accessors find theirs with at().
 */
#include "server/settings.h"

#include <fstream>
#include <limits>
#include <system_error>

#include "server/read_file.h"

namespace server {
namespace {

enum class Kind { Count, Text, TextOrNull };

struct Member {
  const char* name;
  Kind kind;
  // Goes into defaults() unchecked, so it must fit its own kind and range; otherwise the file
  // written from it would be refused when read back.
  Json fallback;
  // Both bounds are inclusive and are looked at for Count only.
  int least = 0;
  int most = std::numeric_limits<int>::max();
};

// Every member a settings file may hold, in the order the file is written.
const std::vector<Member>& members() {
  // Built on first use and const from then on, so the pointers findMember() returns stay valid.
  static const std::vector<Member> table = {
      {"appId", Kind::Count, 8},
      // Raised to make every client take the settings again; 0 would never reach a new device.
      {"updateVer", Kind::Count, 1, 1},
      {"CongfigVersion", Kind::Count, 1},
      {"iosid", Kind::Text, ""},
      {"Submit_Cha", Kind::Count, 1},
      {"InAdShow", Kind::Count, 0},
      {"TuiRate", Kind::Count, 0, 0, 10},
      {"TuiIcon", Kind::Text, ""},
      {"TuiAppId", Kind::Text, ""},
      {"IAd_Show", Kind::Count, 0},
      {"IAd_Unit", Kind::TextOrNull, nullptr},
      {"FlowTuiIcon", Kind::Text, ""},
      {"FlowTuiAppleId", Kind::Text, ""},
      // The pages the game's companion opens; relative links are the server's own pages. The game
      // takes these same pages until its first settings reply.
      {"FaceBookUrl", Kind::Text, "about.html#social"},
      {"FeedBackUrl", Kind::Text, "about.html#feedback"},
      {"more_url", Kind::Text, "./"},
  };
  return table;
}

const Member* findMember(const std::string& name) {
  for (const Member& m : members())
    if (name == m.name) return &m;
  return nullptr;
}

bool fits(const Member& m, const Json& v) {
  switch (m.kind) {
    case Kind::Count:
      // Compared as long long, since 3000000000 read as an int could wrap into the range. A number
      // written as 1.0 is not an integer here and is refused.
      return v.is_number_integer() && v.get<long long>() >= m.least && v.get<long long>() <= m.most;
    case Kind::Text:
      return v.is_string();
    case Kind::TextOrNull:
      return v.is_string() || v.is_null();
  }
  return false;
}

std::string describe(const Member& m) {
  switch (m.kind) {
    case Kind::Count:
      return "a whole number from " + std::to_string(m.least) + " to " + std::to_string(m.most);
    case Kind::Text:
      return "a string";
    case Kind::TextOrNull:
      return "a string or null";
  }
  return "";
}

std::string dump(const Json& j) { return j.dump(2, ' ', false, Json::error_handler_t::replace); }

}  // namespace

Settings Settings::defaults() {
  Json values = Json::object();
  for (const Member& m : members()) values[m.name] = m.fallback;
  return Settings(std::move(values));
}

std::optional<Settings> Settings::parse(const std::string& text, std::string& error) {
  // The false turns exceptions off: malformed text comes back as a discarded value, tested next.
  const Json read = Json::parse(text, nullptr, false);
  if (read.is_discarded() || !read.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  Json values = defaults().values_;
  for (const auto& [name, value] : read.items()) {
    const Member* m = findMember(name);
    if (!m) {
      error = "unknown member \"" + name + "\"";
      return std::nullopt;
    }
    if (!fits(*m, value)) {
      // A TuiRate of 11 gives: "TuiRate" must be a whole number from 0 to 10.
      error = "\"" + name + "\" must be " + describe(*m);
      return std::nullopt;
    }
    // The name is already there from the defaults, so its value is replaced in place and the order
    // stays the table's, whatever order the file uses.
    values[name] = value;
  }
  return Settings(std::move(values));
}

std::optional<Settings> Settings::loadOrCreate(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    // Written beside and renamed, so a half-written file is never left in its place.
    const std::filesystem::path temp = file.string() + ".new";
    {
      // The inner block closes this stream before the rename.
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out << dump(defaults().values_) << '\n';
      // Flushing here brings out a failed write while the file still has its temporary name.
      if (!out.flush()) {
        error = file.string() + ": cannot write the default settings";
        return std::nullopt;
      }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
      error = file.string() + ": cannot write the default settings: " + ec.message();
      return std::nullopt;
    }
  }
  // A directory passes exists() above and is turned away here.
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = file.string() + ": not a regular file";
    return std::nullopt;
  }
  const auto text = readFile(file);
  if (!text) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  std::string why;
  auto settings = parse(*text, why);
  if (!settings) error = file.string() + ": " + why;
  return settings;
}

Json Settings::replyMembers() const {
  Json reply = values_;
  // Erased from a copy only: values_ keeps appId for the check that accept() makes through
  // appId().
  reply.erase("appId");
  return reply;
}

}  // namespace server

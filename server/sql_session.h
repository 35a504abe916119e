#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace server {

// One connection of a store, for statements that both back ends run alike: values bound to $1,
// $2, ... in order, every column read back as text.
class SqlSession {
 public:
  using Value = std::variant<int64_t, std::string>;
  struct Rows {
    bool ok = false;
    bool conflict = false;  // failed on a unique key
    std::vector<std::vector<std::string>> rows;
  };
  virtual ~SqlSession() = default;
  virtual Rows run(const std::string& sql, const std::vector<Value>& values = {}) = 0;
  // Ends a SELECT that locks the rows it reads until the transaction ends; empty where a write
  // transaction holds the whole database anyway.
  virtual std::string rowLock() const { return ""; }
};

// Statements on a store's database, for the parts of the server that keep tables of their own.
class SqlAccess {
 public:
  using Work = std::function<bool(SqlSession&)>;
  virtual ~SqlAccess() = default;
  // Runs `work` in one transaction, committed when it returns true and rolled back otherwise;
  // false when it failed or the commit did. The work may run twice (a connection that broke
  // is made anew), so it must give the same result when it does.
  virtual bool write(const Work& work) = 0;
  // Runs `work` on a connection for reading, each statement on the database as it is then;
  // false when it failed.
  virtual bool read(const Work& work) const = 0;
};

}  // namespace server

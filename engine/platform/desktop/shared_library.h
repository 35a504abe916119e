#pragma once
#include <memory>
#include <string>

namespace engine {

// A shared library opened at run time rather than linked, so that a program does not pay for
// its relocations (and those of everything it pulls in) at exec, and runs without it.
// It stays loaded for the rest of the process, however often it is opened and closed.
class SharedLibrary {
 public:
  // Null, with `error` naming the library and the reason, when it cannot be opened.
  static std::unique_ptr<SharedLibrary> open(const std::string& name, std::string& error);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // Points `function` at the library's `symbol`; false, with `error` set, when it has none.
  template <class Function>
  bool bind(Function*& function, const char* symbol, std::string& error) const {
    function = reinterpret_cast<Function*>(find(symbol, error));
    return function != nullptr;
  }

 private:
  SharedLibrary(void* handle, std::string name) : handle_(handle), name_(std::move(name)) {}
  void* find(const char* symbol, std::string& error) const;

  void* handle_;
  std::string name_;
};

}  // namespace engine

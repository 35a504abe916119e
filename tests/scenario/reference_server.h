#pragma once
// The reference server as its own process on a free loopback port, with a private folder.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/platform/files.h"

extern char** environ;

namespace scenario {

class ReferenceServerProcess {
 public:
  // `settings` is the settings file's text; `files` are placed in the static folder.
  explicit ReferenceServerProcess(const std::filesystem::path& dir, const std::string& settings) : dir_(dir) {
    std::filesystem::create_directories(dir_ / "static");
    engine::files::writeFileAtomic(dir_ / "settings.json", settings);
  }
  ~ReferenceServerProcess() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
  ReferenceServerProcess(const ReferenceServerProcess&) = delete;
  ReferenceServerProcess& operator=(const ReferenceServerProcess&) = delete;

  void place(const std::string& relative, const std::string& bytes) {
    engine::files::writeFileAtomic(dir_ / "static" / relative, bytes);
  }

  // Starts it and reads the port it says it listens on; false when it did not come up.
  bool start() {
    int out[2];
    if (::pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string exe = PELORINTA_SERVER_EXE, data = dir_.string();
    std::vector<char*> argv = {const_cast<char*>(exe.c_str()), const_cast<char*>("--port"), const_cast<char*>("0"),
                               const_cast<char*>("--data-dir"), const_cast<char*>(data.c_str()), nullptr};
    const int spawned = posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string line;
    char c = 0;
    while (spawned == 0 && ::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    std::smatch m;
    if (spawned != 0 || !std::regex_match(line, m, std::regex(R"(listening on 127\.0\.0\.1:(\d+))"))) return false;
    port_ = std::stoi(m[1]);
    return true;
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  std::filesystem::path dir_;
  pid_t pid_ = 0;
  int port_ = 0;
};

}  // namespace scenario

#pragma once
// The built server program, started with arguments and its port read from its first line.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <thread>
#include <string>
#include <vector>

extern char** environ;

namespace server_test {

class ServerProcess {
 public:
  // Starts the program; port() is 0 when it did not say where it listens.
  explicit ServerProcess(std::vector<std::string> args) {
    args.insert(args.begin(), PELORINTA_SERVER_EXE);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    char c = 0;
    while (pid_ && ::read(out[0], &c, 1) == 1 && c != '\n') line_ += c;
    ::close(out[0]);
    std::smatch m;
    if (std::regex_match(line_, m, std::regex(R"(listening on .*:(\d+))"))) port_ = std::stoi(m[1]);
  }
  ~ServerProcess() {
    if (pid_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return port_; }
  const std::string& firstLine() const { return line_; }
  // Sends the signal and waits for the end: the exit status, or -1 when it did not exit (killed
  // after `within`).
  int stop(int signal = SIGTERM, std::chrono::seconds within = std::chrono::seconds(60)) {
    if (!pid_) return -1;
    ::kill(pid_, signal);
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + within;
    pid_t ended = 0;
    while ((ended = ::waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    pid_ = 0;
    return ended == 0 ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = 0;
  int port_ = 0;
  std::string line_;
};

}  // namespace server_test

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <thread>

#include "server/options.h"
#include "server/reference_server.h"

int main(int argc, char** argv) {
  server::Options options;
  if (auto status = server::parseOptions(argc, argv, options)) return *status;
  std::string error;
  auto http = server::ReferenceServer::open(options, error);
  if (!http) {
    std::fprintf(stderr, "pelorinta-server: %s\n", error.c_str());
    return 1;
  }
  const int port = http->bind(options.host, options.port);
  const bool v6 = options.host.find(':') != std::string::npos;
  const std::string where = (v6 ? "[" + options.host + "]" : options.host);
  if (port < 0) {
    std::fprintf(stderr, "pelorinta-server: cannot listen on %s:%d\n", where.c_str(), options.port);
    return 1;
  }
  std::printf("listening on %s:%d\n", where.c_str(), port);
  std::fflush(stdout);

  // Interrupt and terminate stop the server in an orderly way: a thread waits for them, every
  // other thread (the server's workers too) has them blocked.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::thread waiter([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    http->stop();
  });
  const bool served = http->run();
  // Wakes the waiter when the server ended on its own.
  pthread_kill(waiter.native_handle(), SIGTERM);
  waiter.join();
  return served ? 0 : 1;
}

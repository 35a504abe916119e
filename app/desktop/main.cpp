#include "app/session.h"
#include "engine/platform/desktop/requests.h"

int main(int argc, char** argv) {
  // libcurl loads while the window opens, so that no request waits for it.
  engine::net::prepareWebRequests();
  const int status = app::run(argc, argv);
  engine::net::settleWebRequests();
  return status;
}

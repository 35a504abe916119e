#pragma once
#include <memory>

#include "app/session.h"

namespace app::web {

// The page's one game, once it runs.
std::unique_ptr<Session>& session();

}  // namespace app::web

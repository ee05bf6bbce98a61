// The routes of the server: the page and its files, the examples, the input
// schema and the runs with their downloads.
#ifndef VELKO_CLI_SERVE_HTTP_ROUTES_H
#define VELKO_CLI_SERVE_HTTP_ROUTES_H

#include <httplib.h>

#include <string>

#include "serve/run_queue.h"

namespace velko::serve {

// Largest request body accepted (a larger one gets 413).
inline constexpr std::size_t kMaxBodyBytes = 10u << 20;

// Installs every route on `server`. With a non-empty `token`, every request
// must carry it (header X-Velko-Token, query parameter token, or the cookie
// that the page receives when opened with the token).
void InstallRoutes(httplib::Server& server, RunQueue& runs, const std::string& token);

}  // namespace velko::serve

#endif

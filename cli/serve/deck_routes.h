// The routes of the input form: the input-format schema, and the input data
// and profile files read into items and written back, by the engine's own
// reader and writer.
#ifndef VELKO_CLI_SERVE_DECK_ROUTES_H
#define VELKO_CLI_SERVE_DECK_ROUTES_H

#include <httplib.h>

namespace velko::serve {

void InstallDeckRoutes(httplib::Server& server);

}  // namespace velko::serve

#endif

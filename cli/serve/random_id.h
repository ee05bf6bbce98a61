// Unguessable identifiers: run ids and the access token.
#ifndef VELKO_CLI_SERVE_RANDOM_ID_H
#define VELKO_CLI_SERVE_RANDOM_ID_H

#include <string>
#include <string_view>

namespace velko::serve {

// 128 random bits from the operating system's generator, as 32 hex digits.
std::string RandomHexId();

// Compares two texts in a time that does not depend on where they differ.
bool SameSecret(std::string_view a, std::string_view b);

}  // namespace velko::serve

#endif

/* The engine's C entry points.
 *
 * _IVELKO: called by the front end once per analysis. The working directory
 * must hold names.dat naming the input, report, graphic data and profile
 * files. Returns 0 when the run reached its end, 1 when it stopped on a check
 * of the input or could not write its outputs (the console and the report say
 * why). The two arguments are reserved for the front end and are not used by
 * the engine. Because the run reads names.dat from the process's working
 * directory, two calls must not overlap in one process.
 *
 * velko_run_in_directory: the same run in the directory given (names.dat and
 * relative file names are resolved there), without reading or changing the
 * process's working directory. Runs share no state, so a host may run several
 * analyses at once from several threads, each in its own directory. When
 * names.dat lacks the file names, the run stops (status 1) instead of asking
 * the console. A null or empty directory returns 1. */
#ifndef VELKO_VELKO_H
#define VELKO_VELKO_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

__attribute__((visibility("default"))) int32_t _IVELKO(int32_t first, int32_t second);

__attribute__((visibility("default"))) int32_t velko_run_in_directory(const char* directory);

#ifdef __cplusplus
}
#endif

#endif

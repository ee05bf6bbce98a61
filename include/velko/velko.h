/* The engine's one entry point, called by the front end once per analysis.
 * The working directory must hold names.dat naming the input, report, graphic
 * data and profile files. Returns 0 when the run reached its end, 1 when it
 * stopped on a check of the input (the report says why). The two arguments
 * are reserved for the front end and are not used by the engine. Two calls
 * must not overlap in one process: the run reads names.dat from the working
 * directory. */
#ifndef VELKO_VELKO_H
#define VELKO_VELKO_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

__attribute__((visibility("default"))) int32_t _IVELKO(int32_t first, int32_t second);

#ifdef __cplusplus
}
#endif

#endif

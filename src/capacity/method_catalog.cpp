#include "capacity/method_catalog.h"

#include "model/analysis_model.h"

namespace velko {

namespace {
// Indexed by MethodId - 1.
constexpr MethodInfo kCatalog[] = {
    {kFhwa, 1, "*  FED. HWY. METHOD  *", "FHWA"},
    {kUsace, 2, "* ARMY CORPS METHOD  *", "USACE"},
    {kLambda, 3, "*  LAMBDA 2 METHOD   *", "REVISED LAMBDA"},
    {kApi, 4, "*  API RP-2A (2010)  *", "API RP-2A"},
    {kNgi, 6, "*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *", "NGI"},
    {kIcp, 7, "*  IMPERIAL COLLEGE (MTD) METHOD  *", "ICP/MTD"},
    {kFugro, 8, "*    FUGRO 2004 (FUGRO) METHOD    *", "FUGRO 2004"},
    {kUwa, 9, "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *", "UWA"},
    {kGeneral, 5, "* GENERAL METHOD *", "GENERAL"},
    {kUcpt, 10, "*  UCPT (The Unified CPT-Based Offshore Piles)  *", "UCPT"},
    {kAlmHamre, 11, "*  ALM AND HAMRE METHOD (A&H) METHOD  *", "ALM AND HAMRE"},
};
}  // namespace

const MethodInfo& MethodInfoOf(int id) {
  if (id < 1 || id > kMethods) ThrowIndexError("MethodInfoOf", id, kMethods);
  return kCatalog[id - 1];
}

}  // namespace velko

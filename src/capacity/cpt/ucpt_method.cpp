#include "capacity/cpt/ucpt_method.h"

namespace velko {

// Not computed in this version: the run writes a notice in place of its table.
const MethodDescription kUcptMethod = {
    .id = MethodId::Ucpt,
    .code = InputCode::Ucpt,
    .title = "*  UCPT (The Unified CPT-Based Offshore Piles)  *",
    .name = "UCPT",
    .stage = Stage::Offshore,
    .sideFriction = nullptr,
    .sideForm = SideForm::Cpt,
    .accumulatesInCompression = true,
    .sandBearing = nullptr,
    .clayBearing = nullptr,
    .coneWallBearing = true,
    .plugFriction = PlugFriction::Own,
    .plugAtLeastWallBearing = false,
    .taperedTipArea = false,
    .endBearing = &AnalysisModel::TIPSEL,
    .alsoSharedTipColumn = false,
    .plugLength = nullptr,
    .skinFriction = [](const AnalysisModel& m, int j) { return m.SKIN(j); },
    .unitFrictionAtTip = [](const AnalysisModel& m, int j) { return m.FROWCAP(j); },
    .style = TableStyle::Standard,
};

}  // namespace velko

#include "capacity/classic/general_method.h"

namespace velko {

// Not computed in this version: the run writes a notice in place of its table.
const MethodDescription kGeneralMethod = {
    .id = MethodId::General,
    .code = InputCode::General,
    .title = "* GENERAL METHOD *",
    .name = "GENERAL",
    .stage = Stage::General,
    .sideFriction = nullptr,
    .sideForm = SideForm::Own,
    .accumulatesInCompression = false,
    .sandBearing = nullptr,
    .clayBearing = nullptr,
    // The cone-based wall bearing is stated for every method numbered 5 and
    // above, which takes in the General method (number 9) as well.
    .coneWallBearing = true,
    .plugFriction = PlugFriction::SoilRule,
    .plugAtLeastWallBearing = false,
    .taperedTipArea = false,
    .endBearing = &AnalysisModel::EB_GENERAL,
    .alsoSharedTipColumn = true,
    .plugLength = nullptr,
    .skinFriction = [](const AnalysisModel& m, int j) { return m.SKIN(j); },
    .unitFrictionAtTip = [](const AnalysisModel& m, int j) { return m.FROW(j); },
    .style = TableStyle::General,
};

}  // namespace velko

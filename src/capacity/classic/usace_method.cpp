#include "capacity/classic/usace_method.h"

namespace velko {

// Not computed in this version: the run writes a notice in place of its table.
const MethodDescription kUsaceMethod = {
    .id = MethodId::Usace,
    .code = InputCode::Usace,
    .title = "* ARMY CORPS METHOD  *",
    .name = "USACE",
    .stage = Stage::Classic,
    .sideFriction = nullptr,
    .sideForm = SideForm::Usace,
    .accumulatesInCompression = true,
    .sandBearing = nullptr,
    .clayBearing = nullptr,
    .coneWallBearing = false,
    .plugFriction = PlugFriction::Own,
    .plugAtLeastWallBearing = false,
    .taperedTipArea = false,
    .endBearing = &AnalysisModel::EB_USACE,
    .alsoSharedTipColumn = false,
    .plugLength = &AnalysisModel::PLUGLEN_USACE,
    .skinFriction = [](const AnalysisModel& m, int j) { return m.SKIN(j); },
    .unitFrictionAtTip = [](const AnalysisModel& m, int j) { return m.FROW(j); },
    .style = TableStyle::Standard,
};

}  // namespace velko

#include "capacity/classic/fhwa_method.h"

namespace velko {

// Not computed in this version: the run writes a notice in place of its table.
const MethodDescription kFhwaMethod = {
    .id = MethodId::Fhwa,
    .code = InputCode::Fhwa,
    .title = "*  FED. HWY. METHOD  *",
    .name = "FHWA",
    .stage = Stage::Classic,
    .sideFriction = nullptr,
    .sideForm = SideForm::Own,
    .accumulatesInCompression = true,
    .sandBearing = nullptr,
    .clayBearing = nullptr,
    .coneWallBearing = false,
    .plugFriction = PlugFriction::Own,
    .plugAtLeastWallBearing = false,
    .taperedTipArea = true,
    .endBearing = &AnalysisModel::EB_FHWA,
    .alsoSharedTipColumn = false,
    .plugLength = &AnalysisModel::PLUGLEN_FHWA,
    .skinFriction = [](const AnalysisModel& m, int j) { return m.SKIN(j); },
    .unitFrictionAtTip = [](const AnalysisModel& m, int j) { return m.FROW(j); },
    .style = TableStyle::Standard,
};

}  // namespace velko

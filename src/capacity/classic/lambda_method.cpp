#include "capacity/classic/lambda_method.h"

#include "capacity/end_bearing.h"
namespace velko {

// Not computed in this version: the run writes a notice in place of its table.
const MethodDescription kLambdaMethod = {
    .id = MethodId::Lambda,
    .code = InputCode::Lambda,
    .title = "*  LAMBDA 2 METHOD   *",
    .name = "REVISED LAMBDA",
    .stage = Stage::Classic,
    .sideFriction = nullptr,
    .sideForm = SideForm::Own,
    .accumulatesInCompression = true,
    .sandBearing = SandBearingNqRule,
    .clayBearing = nullptr,
    .coneWallBearing = false,
    .plugFriction = PlugFriction::SoilRule,
    .plugAtLeastWallBearing = false,
    .taperedTipArea = false,
    .endBearing = &AnalysisModel::TIPSEL,
    .alsoSharedTipColumn = false,
    .plugLength = nullptr,
    .skinFriction = [](const AnalysisModel& m, int j) { return m.SKIN(j); },
    .unitFrictionAtTip = [](const AnalysisModel& m, int j) { return m.FROW(j); },
    .style = TableStyle::Standard,
};

}  // namespace velko

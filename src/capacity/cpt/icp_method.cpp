#include "capacity/cpt/icp_method.h"

namespace velko {

// Not computed in this version: the run writes a notice in place of its table.
const MethodDescription kIcpMethod = {
    .id = MethodId::Icp,
    .code = InputCode::Icp,
    .title = "*  IMPERIAL COLLEGE (MTD) METHOD  *",
    .name = "ICP/MTD",
    .stage = Stage::Offshore,
    .sideFriction = nullptr,
    .sideForm = SideForm::Cpt,
    .accumulatesInCompression = true,
    .sandBearing = nullptr,
    .clayBearing = nullptr,
    .coneWallBearing = true,
    .plugFriction = PlugFriction::Own,
    .plugAtLeastWallBearing = true,
    .taperedTipArea = false,
    .endBearing = &AnalysisModel::TIPSEL,
    .alsoSharedTipColumn = false,
    .plugLength = nullptr,
    .skinFriction = [](const AnalysisModel& m, int j) { return m.SKIN(j); },
    .unitFrictionAtTip = [](const AnalysisModel& m, int j) { return m.FROWCAP(j); },
    .style = TableStyle::Standard,
};

}  // namespace velko

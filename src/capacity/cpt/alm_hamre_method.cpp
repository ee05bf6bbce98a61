#include "capacity/cpt/alm_hamre_method.h"

namespace velko {

// Not computed in this version: the run writes a notice in place of its table.
const MethodDescription kAlmHamreMethod = {
    .id = MethodId::AlmHamre,
    .code = InputCode::AlmHamre,
    .title = "*  ALM AND HAMRE METHOD (A&H) METHOD  *",
    .name = "ALM AND HAMRE",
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

/*
 * Turns a draw number into a treatment layer or its name. Both lookups read the same constant
 * table with the same range check, so a name and a layer drawn for one number match.
 */
#include "TreatmentTable.h"

#include "BloodPressureView.h"
#include "BoneView.h"
#include "DentalView.h"
#include "DressingView.h"
#include "EarView.h"
#include "EyeView.h"
#include "InjectionView.h"
#include "NoseView.h"
#include "StethoscopeView.h"
#include "StomachView.h"
#include "TemperatureView.h"
#include "X_ray_plasterView.h"

namespace {

struct TreatmentRow {
    const char* name;
    engine::Node* (*create)();
};

// Gives each creator the same signature, returning the base Node pointer, so that one function
// pointer type fits the whole table.
template <class T> engine::Node* make() {
    return T::create();
}

// The row position is the draw number: 0 creates BoneView and 11 TemperatureView.
constexpr TreatmentRow kTreatments[kTreatmentCount] = {
    {"BoneView", &make<BoneView>},
    {"DressingView", &make<DressingView>},
    {"InjectionView", &make<InjectionView>},
    {"StomachView", &make<StomachView>},
    {"EyeView", &make<EyeView>},
    {"DentalView", &make<DentalView>},
    {"NoseView", &make<NoseView>},
    {"EarView", &make<EarView>},
    {"X_ray_plasterView", &make<X_ray_plasterView>},
    {"BloodPressureView", &make<BloodPressureView>},
    {"StethoscopeView", &make<StethoscopeView>},
    {"TemperatureView", &make<TemperatureView>},
};

} // namespace

engine::Node* createTreatment(int r) {
    if (r < 0 || r >= kTreatmentCount)
        return nullptr;
    return kTreatments[r].create();
}

const char* treatmentName(int r) {
    return r >= 0 && r < kTreatmentCount ? kTreatments[r].name : "";
}

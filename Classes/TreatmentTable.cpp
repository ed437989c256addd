#include "TreatmentTable.h"

#include "BloodPressureView.h"

namespace {

struct TreatmentRow {
    const char* name;
    engine::Node* (*create)();
};

template <class T> engine::Node* make() {
    return T::create();
}

// Rows whose treatment is not built yet open the blood-pressure scene for now:
// BoneView, DressingView, InjectionView, StomachView, EyeView, DentalView, NoseView, EarView,
// X_ray_plasterView, StethoscopeView and TemperatureView are still to come.
constexpr TreatmentRow kTreatments[kTreatmentCount] = {
    {"BoneView", &make<BloodPressureView>},
    {"DressingView", &make<BloodPressureView>},
    {"InjectionView", &make<BloodPressureView>},
    {"StomachView", &make<BloodPressureView>},
    {"EyeView", &make<BloodPressureView>},
    {"DentalView", &make<BloodPressureView>},
    {"NoseView", &make<BloodPressureView>},
    {"EarView", &make<BloodPressureView>},
    {"X_ray_plasterView", &make<BloodPressureView>},
    {"BloodPressureView", &make<BloodPressureView>},
    {"StethoscopeView", &make<BloodPressureView>},
    {"TemperatureView", &make<BloodPressureView>},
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

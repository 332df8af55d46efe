#pragma once
// The follow camera, on the main camera. The menu's authored animation moves it until it reaches its
// "CameraMenuRun" state; from then on it follows the runner from behind and above with damped motion.
// The runner and its power-ups tune the follow through timeFollow, fixed views and the offset.
#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace engine {
class Animator;
}

namespace trombel {

class CameraController : public engine::Component {
    ENGINE_COMPONENT(CameraController)
public:
    // Damping time of position and rotation: about the seconds it takes to close most of the gap.
    float timeFollow = 0.25f;
    // The follow offset from the runner (world) and the rotation offset (Euler degrees).
    engine::Vec3 originPoint, originAngle;
    engine::Ref<engine::Object> objectFollow;
    // Ground heights of the normal track and of a lower level, for the height correction under roofs.
    float heightBasic = -1;
    float heightUnder = -20.7f;
    float numConver = 2.5f;
    float heightMaxAllow = 15;
    bool allowFollow = true;

    template <class V>
    void Fields(V& v) {
        v("timeFollow", timeFollow);
        v("originPoint", originPoint);
        v("originAngle", originAngle);
        v("objectFollow", objectFollow);
        v("heightBasic", heightBasic);
        v("heightUnder", heightUnder);
        v("numConver", numConver);
        v("heightMaxAllow", heightMaxAllow);
        v("allowFollow", allowFollow);
        // Run-time state, for tests and the automation mode.
        v("originTimeFollow", originTimeFollow);
        v("deltaPoint", deltaPoint);
        v("deltaAngle", deltaAngle);
        v("mesStartFollow", mesStartFollow);
    }
    static void Methods(engine::MethodTable<CameraController>& m);

    // A new run: back to the menu pose, waiting for the menu animation again.
    void CallStart();
    void CheckDoneAnimation();
    void ResetTimeFollow() { timeFollow = originTimeFollow; }
    void ResetDeltaPoint() { deltaPoint = originDeltaPoint; }
    void UpdateDeltaPoint(engine::Vec3 addMore) { deltaPoint += addMore; }
    void SetObjectFollow(engine::Object* o) { objectFollow = o; }
    void ResetPointAngle();
    // Holds a fixed view for timeStay seconds, then follows again with newTimeFollow.
    void SetPointAngle(engine::Vec3 newPoint, engine::Vec3 newAngle, float timeStay, float newTimeFollow);
    void StartAllowFollow() { allowFollow = true; }
    float OriginTimeFollow() const { return originTimeFollow; }
    // The point the follow moves toward this frame: the runner plus the (height-corrected) offset.
    engine::Vec3 FollowTarget() const;

    // The controller on the main camera, if any.
    static CameraController* OnMainCamera();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float HeightCorrection(float runnerY) const;
    bool CorrectsHeight() const;
    engine::Animator* CameraAnimator() const;

    float originTimeFollow = 0.25f;
    engine::Vec3 originDeltaPoint;
    engine::Vec3 deltaPoint, deltaAngle;
    bool mesStartFollow = false;
    engine::Vec3 velocityPoint, velocityRotate;
};

}  // namespace trombel

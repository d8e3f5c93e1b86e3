// The heroine's pose choosers (members of AdventureWalker): where she stands to take an
// item or to shoot at a target, and with which sequence of the pose file.
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/animation/PointSeries.h"
#include "engine/animation/TileAnimData.h"
#include "engine/animation/TileAnimation.h"
#include "engine/core/HashString.h"
#include "engine/platform/Debug_pf.h"
#include "src/common/activity/adventure/AdventureScene.h"
#include "src/common/activity/adventure/AdventureWalker.h"
#include "src/common/activity/shell/AnimNames.h"

namespace game {

namespace {

// Names are hashed at compile time. The first three name point series in the pose and item art.
// The last two name the collision pools that CheckFourCorners tests each stand point against.
constexpr uint32_t kPoseTarget = hv::HashString("Target");
constexpr uint32_t kPosePick = hv::HashString("Pick");
constexpr uint32_t kPoseShoot = hv::HashString("Shoot");
constexpr uint32_t kPoseWallPool = hv::HashString("Wall");
constexpr uint32_t kPoseInteractablePool = hv::HashString("Interactable");
// The starting "best" of every comparison: nothing in a zone is that far.
const hv::Fixed kPoseFar = hv::Fixed(2000);

// One point of a series as whole pixels; false when the series or the entry is missing.
bool PosePoint(hv::TileAnimData const& data, uint16_t seq, uint32_t name, uint32_t frame, hv::Vector2& out)
{
    // A missing series and a nil entry both return false and leave out untouched, so callers can
    // chain lookups with &&.
    hv::PointSeries const* series = data.GetPointSeries(seq, name);
    if (series == nullptr)
        return false;
    hv::PointSeries::Entry const e = series->GetEntry(frame);
    if (e.IsNil())
        return false;
    out = hv::Vector2(hv::Fixed(e.x), hv::Fixed(e.y));
    return true;
}

// The item's world target and target height, from its frame shown.
struct PoseItemTarget {
    hv::Vector2 target;
    hv::Fixed height;
    bool hasTarget;
};

// Reads the item's current sequence and frame, not its first. For example, with origin (40,100),
// target (42,60) and the item at (300,200), the world target is (302,160) and the height is 40,
// how far the target sits above the origin in the art.
PoseItemTarget ReadItemTarget(AdventureCharacter& item)
{
    PoseItemTarget r{hv::Vector2(), hv::Fixed(), false};
    hv::TileAnimation* body = item.GetTileAnimation();
    hv::TileAnimData* data = body != nullptr ? body->GetTileAnimData() : nullptr;
    if (data == nullptr)
        return r;
    uint16_t const seq = body->GetCurrentSequenceIndex();
    uint32_t const frame = body->GetCurrentFrame();
    hv::Vector2 target, origin;
    // A target of exactly (0,0) counts as no target, the same as a missing series.
    r.hasTarget = PosePoint(*data, seq, kPoseTarget, frame, target) &&
                  (target.x != hv::Fixed() || target.y != hv::Fixed());
    PosePoint(*data, seq, anim::kOrigin, frame, origin);
    hv::Vector3 const at = body->GetPosition();
    r.target = hv::Vector2(at.x, at.y) + (target - origin);
    r.height = origin.y - target.y;
    return r;
}

// A pose sequence's first "Target", "Origin" and reference point.
struct PosePoints {
    hv::Vector2 target;
    hv::Vector2 origin;
    hv::Vector2 reference;
};

// Every point comes from frame 0. The && stops at the first missing point, so later fields of out
// stay unread.
bool ReadPose(hv::TileAnimData const& data, uint32_t seqHash, uint32_t referenceName, PosePoints& out)
{
    uint16_t const seq = data.GetSequenceIndexByName(seqHash);
    return PosePoint(data, seq, kPoseTarget, 0, out.target) && PosePoint(data, seq, anim::kOrigin, 0, out.origin) &&
           PosePoint(data, seq, referenceName, 0, out.reference);
}

// For example, ("TakeLow", 0) gives "TakeLow0". Names longer than 31 characters are cut by
// snprintf.
std::string PoseName(char const* stem, int n)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s%d", stem, n);
    return name;
}

hv::Fixed PoseAbs(hv::Fixed v)
{
    return v < hv::Fixed() ? -v : v;
}

} // namespace

// Works in three passes. First it picks the stem family whose reach best matches the item's
// height. Then it turns each sequence of that family into a stand point and drops the blocked
// ones. Last it keeps the stand point nearest to her.
bool AdventureWalker::CheckSelectTakeAnim(AdventureCharacter& item, std::string const& poseFile,
                                          hv::Vector2& standPoint, std::string& sequence)
{
    PoseItemTarget const it = ReadItemTarget(item);
    if (!it.hasTarget)
        return false;
    AdventureScene* scene = GetAdventureScene();
    if (scene == nullptr)
        return false;
    std::unique_ptr<hv::TileAnimData> data(new hv::TileAnimData(poseFile.c_str(), false, false));

    static char const* const kStems[3] = {"TakeLow", "TakeMid", "TakeHigh"};
    hv::Fixed best = kPoseFar;
    char const* stem = nullptr;
    // Each family counts up from 0 until the first missing number. With strict <, a tie keeps the
    // earlier family, in the order Low, Mid, High. For example, an item height of 40 against a
    // pick-to-target gap of 38 scores 2.
    for (char const* s : kStems) {
        for (int n = 0;; ++n) {
            uint32_t const hash = hv::HashString(PoseName(s, n).c_str());
            if (!data->HasSequence(hash))
                break;
            PosePoints pose;
            if (!ReadPose(*data, hash, kPosePick, pose)) {
                hv::AutomationPrintf("CheckSelectTakeAnim: %s%d of %s lacks its points\n", s, n, poseFile.c_str());
                // One sequence without its points fails the whole choice, even when other families
                // are complete.
                return false;
            }
            hv::Fixed const d = PoseAbs(it.height - PoseAbs(pose.reference.y - pose.target.y));
            if (d < best) {
                best = d;
                stem = s;
            }
        }
    }
    if (stem == nullptr)
        return false;

    struct Candidate {
        std::string name;
        hv::Vector2 stand;
    };
    std::vector<Candidate> candidates;
    for (int n = 0;; ++n) {
        std::string const name = PoseName(stem, n);
        uint32_t const hash = hv::HashString(name.c_str());
        if (!data->HasSequence(hash))
            break;
        PosePoints pose;
        // The result is not checked, because the first pass already read these same sequences
        // without failure.
        ReadPose(*data, hash, kPosePick, pose);
        // Places her origin so that the pose's target lands on the item's world target.
        candidates.push_back({name, it.target + (pose.origin - pose.target)});
    }
    // The pose file is freed here, before the scene is queried, because only names and points are
    // kept.
    data.reset();

    auto blocked = [scene](hv::Vector2 const& p, uint32_t pool) {
        return scene->CheckFourCorners(hv::Vector3(p.x, p.y, hv::Fixed()), pool);
    };
    std::vector<Candidate> free;
    // Filters twice, first against walls and then against interactables. Order within the list is
    // kept, so the front stays the lowest number.
    for (Candidate const& c : candidates)
        if (!blocked(c.stand, kPoseWallPool))
            free.push_back(c);
    candidates.clear();
    for (Candidate const& c : free)
        if (!blocked(c.stand, kPoseInteractablePool))
            candidates.push_back(c);
    if (candidates.empty())
        return false;

    hv::Vector3 const h3 = GetPosition();
    hv::Vector2 const here(h3.x, h3.y);
    hv::Fixed nearest = kPoseFar;
    // Starting at the front keeps the choice valid even if every candidate lies beyond kPoseFar. A
    // tie keeps the earlier candidate.
    Candidate const* chosen = &candidates.front();
    for (Candidate const& c : candidates) {
        hv::Fixed const d = (c.stand - here).magnitude();
        if (d < nearest) {
            nearest = d;
            chosen = &c;
        }
    }
    standPoint = chosen->stand;
    sequence = chosen->name;
    return true;
}

// Unlike the take chooser, this one does not need the target to have a Target point. The height
// test here uses the signed gap between reference and target, not its absolute value.
bool AdventureWalker::CheckSelectShootingAnim(AdventureCharacter& target, std::string const& poseFile,
                                              hv::Vector2& standPoint, std::string& sequence)
{
    PoseItemTarget const it = ReadItemTarget(target);
    AdventureScene* scene = GetAdventureScene();
    if (scene == nullptr)
        return false;
    std::unique_ptr<hv::TileAnimData> data(new hv::TileAnimData(poseFile.c_str(), false, false));

    struct Pose {
        std::string name;
        hv::Vector2 stand;
        hv::Fixed d;
    };
    std::vector<Pose> poses;
    hv::Fixed best = kPoseFar;
    for (int n = 0;; ++n) {
        std::string const name = PoseName("Shoot", n);
        uint32_t const hash = hv::HashString(name.c_str());
        if (!data->HasSequence(hash))
            break;
        PosePoints pose;
        if (!ReadPose(*data, hash, kPoseShoot, pose)) {
            hv::AutomationPrintf("CheckSelectShootingAnim: %s of %s lacks its points\n", name.c_str(), poseFile.c_str());
            return false;
        }
        // Each pose keeps its own score, so the loop below can find every pose that ties for the
        // best one.
        hv::Fixed const d = PoseAbs(it.height - (pose.reference.y - pose.target.y));
        if (d < best)
            best = d;
        poses.push_back({name, it.target + (pose.origin - pose.target), d});
    }
    data.reset();

    auto free = [scene](hv::Vector2 const& p) {
        hv::Vector3 const at(p.x, p.y, hv::Fixed());
        return !scene->CheckFourCorners(at, kPoseWallPool) && !scene->CheckFourCorners(at, kPoseInteractablePool);
    };
    for (Pose const& p : poses) {
        // Picks the first pose, in number order, that both has the best score and has a free stand
        // point.
        if (p.d == best && free(p.stand)) {
            standPoint = p.stand;
            sequence = p.name;
            return true;
        }
    }
    // Nothing of the best height is free: the first pose, if she can stand there.
    if (poses.empty()) {
        hv::AutomationPrintf("CheckSelectShootingAnim: %s has no Shoot0\n", poseFile.c_str());
        return false;
    }
    standPoint = poses.front().stand;
    if (!free(poses.front().stand))
        return false;
    sequence = poses.front().name;
    return true;
}

// Ignores all three arguments and writes nothing.
bool AdventureWalker::CheckSelectWalkTo(AdventureCharacter&, hv::Vector2&, hv::Fixed)
{
    return false;
}

} // namespace game

#ifndef GAME_ADVENTURE_ADVENTUREWALKERSEQITEM_H
#define GAME_ADVENTURE_ADVENTUREWALKERSEQITEM_H

#include <cstdint>
#include <string>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "framework/sequencer/SequencerItem.h"

namespace hv {
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace game {

class AdventureWalker;

// Base of every script step that acts on the heroine. An item that overrides nothing
// acts only when it starts and ends in the same update.
class AdventureWalkerSeqItem : public hvfw::SequencerItem {
public:
    AdventureWalkerSeqItem(AdventureWalker* walker, uint32_t id = 0) : hvfw::SequencerItem(id), m_pWalker(walker) {}
    AdventureWalker* GetWalker() const { return m_pWalker; }

protected:
    AdventureWalker* m_pWalker;
};

// The small walker steps. The movement ones run the walker's step operations until
// they report the end; the switches act once.
class WalkToSeqItem : public AdventureWalkerSeqItem {
public:
    WalkToSeqItem(AdventureWalker* walker, hv::Vector2 const& target, uint32_t id = 0)
        : AdventureWalkerSeqItem(walker, id), m_vTarget(target) {}
    void Initialize() override;
    bool Update(uint32_t dt) override;
    hv::Vector2 const& GetTarget() const { return m_vTarget; }

protected:
    hv::Vector2 m_vTarget;
};

// Two steps an update: double speed.
class TwiceWalkToSeqItem : public WalkToSeqItem {
public:
    using WalkToSeqItem::WalkToSeqItem;
    bool Update(uint32_t dt) override;
};

class TurnToSeqItem : public AdventureWalkerSeqItem {
public:
    TurnToSeqItem(AdventureWalker* walker, hv::Vector2 const& target, uint32_t id = 0)
        : AdventureWalkerSeqItem(walker, id), m_vTarget(target) {}
    void Initialize() override;
    bool Update(uint32_t dt) override;

private:
    hv::Vector2 m_vTarget;
};

class FaceToSeqItem : public AdventureWalkerSeqItem {
public:
    FaceToSeqItem(AdventureWalker* walker, hv::Vector2 const& target, uint32_t id = 0)
        : AdventureWalkerSeqItem(walker, id), m_vTarget(target) {}
    void Initialize() override;
    bool Update(uint32_t dt) override;

private:
    hv::Vector2 m_vTarget;
};

// Reads where to face only when it starts (a character may move there first, or be gone:
// the source then answers false and she does not turn).
class DelayedFaceToSeqItem : public AdventureWalkerSeqItem {
public:
    DelayedFaceToSeqItem(AdventureWalker* walker, boost::function<bool(hv::Vector3&)> source, uint32_t id = 0)
        : AdventureWalkerSeqItem(walker, id), m_Source(source) {}
    void Initialize() override;
    bool Update(uint32_t dt) override;

private:
    boost::function<bool(hv::Vector3&)> m_Source;
};

class EnableInputSeqItem : public AdventureWalkerSeqItem {
public:
    using AdventureWalkerSeqItem::AdventureWalkerSeqItem;
    void Initialize() override;
};

class DisableInputSeqItem : public AdventureWalkerSeqItem {
public:
    using AdventureWalkerSeqItem::AdventureWalkerSeqItem;
    void Initialize() override;
};

class SetKeepWalkingSeqItem : public AdventureWalkerSeqItem {
public:
    using AdventureWalkerSeqItem::AdventureWalkerSeqItem;
    void Initialize() override;
};

class ClearKeepWalkingSeqItem : public AdventureWalkerSeqItem {
public:
    using AdventureWalkerSeqItem::AdventureWalkerSeqItem;
    void Initialize() override;
};

// Undoes a flee's speed-up: step length / 2.8, frame time x 2.
class RestoreWalkSpeedSeqItem : public AdventureWalkerSeqItem {
public:
    using AdventureWalkerSeqItem::AdventureWalkerSeqItem;
    void Initialize() override;
};

// A one-off animation over the heroine: her own is hidden while it plays once. A
// sequence the animation lacks (or a file that does not load) ends the step at once.
class PlaySpecialAnimationSeqItem : public AdventureWalkerSeqItem {
public:
    PlaySpecialAnimationSeqItem(AdventureWalker* walker, std::string const& file, uint32_t seq,
                                uint32_t id = 98766);
    ~PlaySpecialAnimationSeqItem() override;
    // Loads the data and makes the animation on first use; empty when the file does not load.
    boost::shared_ptr<hv::TileAnimation> GetAnimPtr();
    std::string const& GetFile() const { return m_sFile; }
    uint32_t GetSeq() const { return m_uSeq; }
    void Initialize() override;
    bool Update(uint32_t dt) override;
    void Terminate() override;

private:
    std::string m_sFile;
    uint32_t m_uSeq;
    boost::shared_ptr<hv::TileAnimData> m_pData;
    boost::shared_ptr<hv::TileAnimation> m_pAnim;
    bool m_bShown;
    bool m_bLoadTried;
};

} // namespace game

#endif

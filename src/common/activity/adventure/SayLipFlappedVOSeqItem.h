#ifndef GAME_ADVENTURE_SAYLIPFLAPPEDVOSEQITEM_H
#define GAME_ADVENTURE_SAYLIPFLAPPEDVOSEQITEM_H

#include <cstdint>
#include <memory>
#include <string>

#include "src/common/activity/adventure/AdventureWalkerSeqItem.h"

namespace hv {
class AnimationEngine;
class TileAnimData;
class TileAnimation;
} // namespace hv

namespace game {

// The heroine's mouth shapes: rows 0..19 are the shapes 0, 4, 8, 12, 16 in her four
// standing directions (row = shape + direction); rows 20..25 face no way and only a
// scripted list reaches them.
struct LipflapHash {
    uint32_t hash;
    char const* name;
};
extern LipflapHash const LipflapHashes[26];

// Clips whose mouth moves to a written list of shapes (ended by 255) before random ones.
struct SpecialVO {
    char const* clip;
    uint8_t const* shapes;
};
extern SpecialVO const specialVOs[1];

// The heroine says a voice clip with a moving mouth: her own animation is hidden under
// "TamsraLipFlap", whose shapes change each time one has played, until no voice clip
// plays any more. Facing up the screen, she turns to face the child for the clip.
class SayLipFlappedVOSeqItem : public AdventureWalkerSeqItem {
public:
    static constexpr uint32_t kNoShape = 20;
    static constexpr uint8_t kListEnd = 255;

    SayLipFlappedVOSeqItem(AdventureWalker* walker, std::string const& clip, uint32_t id = 0);
    ~SayLipFlappedVOSeqItem() override;

    void Initialize() override;
    bool Update(uint32_t dt) override;
    void Terminate() override;

    std::string const& GetClip() const { return m_sClip; }
    uint32_t GetLastShape() const { return m_uLastShape; }
    bool IsTurned() const { return m_bTurned; }
    hv::TileAnimation* GetLipFlapAnimation() const { return m_pAnim.get(); }
    // The row a shape plays in a standing direction.
    static uint32_t RowFor(uint32_t shape, uint32_t direction);

private:
    uint32_t NextShape();
    void PlayShape(uint32_t shape);
    void Release();

    std::string m_sClip;
    std::unique_ptr<hv::TileAnimData> m_pData;
    std::unique_ptr<hv::TileAnimation> m_pAnim;
    hv::AnimationEngine* m_pEngine;
    bool m_bTurned;
    bool m_bShowing;
    uint32_t m_uLastShape;
    uint8_t const* m_pShapes;
};

} // namespace game

#endif

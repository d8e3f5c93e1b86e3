#ifndef HV_ANIMATION_TILEANIMATION_H
#define HV_ANIMATION_TILEANIMATION_H

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/animation/AnimFile.h"
#include "engine/animation/AnimInfo.h"
#include "engine/animation/Animation.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Rectangle.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Watchable.h"
#include "engine/physics/PhysicsAnimation.h"

namespace hv {

class PointSeries;
class RectSeries;
class RenderBuffer2D;
class TileAnimData;
class TileAnimFrame;

// One playing instance of a tile animation: the thing a scene places, moves, plays,
// holds, flips, fades and hit-tests. Frames advance at most one per update, so every
// frame shown is seen with its markers, and a long frame slows the animation instead of
// skipping. Animation space is the artwork's pixel space (y down); view space is that
// of the engine the animation is drawn in. The data is shared and not owned. Script
// steps that may outlive it hold it through a Watch.
class TileAnimation : public Animation, public AnimInfo, public PhysicsAnimation, public Watchable
{
public:
    // As a sequence argument of the named queries: the sequence now playing.
    static constexpr uint32_t CurrentSequence = AnimFile::CURRENT_SEQUENCE;
    // The rect series that bounds an animation for culling and hit tests.
    static constexpr uint32_t DefaultBoundsRect = AnimFile::DEFAULT_BOUNDS_RECT;

    // Shows sequence 0, frame 0, until the first Play, Hold or PlayAnimSequence.
    explicit TileAnimation(TileAnimData* pData);
    ~TileAnimation() override;

    // Only instances made afterwards take it.
    static void SetDefaultFramesPerSecond(Fixed fps);
    static Fixed GetDefaultFramesPerSecond() { return DefaultFPS; }
    // fps of 0 or less never advances a frame.
    void SetFramesPerSecond(Fixed fps);
    Fixed GetFramesPerSecond() const { return m_rFramesPerSecond; }
    Fixed GetFrameDuration() const { return m_rFrameDuration; }
    // Both the speed and the speed Play restores; 0 holds the animation.
    void SetPlaybackSpeed(Fixed speed);
    Fixed GetPlaybackSpeed() const { return m_rSpeed; }

    // Starts a sequence on a frame: frame mod F forwards; a negative frame counts back
    // from the end (-1 the last frame) and plays backwards. The loop flag is untouched.
    void Play(uint32_t hash, int32_t frame);
    void Play(uint32_t hash, int32_t frame, bool hFlip, bool vFlip);
    // Resumes the current sequence from the frame it shows.
    void Play(bool hFlip, bool vFlip);
    // As Play, then speed 0: the frame stays and no markers are read.
    void Hold(uint32_t hash, int32_t frame, bool hFlip, bool vFlip);
    void Hold(bool hFlip, bool vFlip);
    // The first frame of the sequence, flips unchanged.
    void Hold(uint32_t hash);
    void SetLoop(bool loop) { m_bLoop = loop; }
    bool GetLoop() const { return m_bLoop; }
    uint32_t GetCurrentSequenceHash() const { return m_uCurrentSequenceHash; }
    // Refills the marker slots from the frame now shown.
    void FillCallbackBuffer();

    // Animation.
    void Update(uint32_t dt) override;
    void Draw() override;
    void DrawBuffered(RenderBuffer2D& buffer) override;
    void UnloadOffscreenResources() override;
    bool IsOnScreen(Rectangle const& screen) const override;
    bool HitTest(Vector2 const& point) const override;
    bool HitTestBounds(Vector2 const& point) const override;

    void SetPosition(Vector3 const& position) override;
    virtual void SetDepth(Fixed depth);
    virtual bool IsAnimEnded() const { return m_bEnded; }
    // Draw without the Z rotation, for animations turned towards a 3D camera.
    virtual void DrawBillboarded();
    virtual Rectangle GetCellBoundingRect() const;
    virtual bool IsPointInFrameTiles(Vector2 const* pPoint) const;
    virtual void SetHFlip(bool flip);
    virtual void SetVFlip(bool flip);
    virtual bool GetHFlip() const { return m_iHFlip < 0; }
    virtual bool GetVFlip() const { return m_iVFlip < 0; }
    virtual void SetPlaybackForward(bool forward) { m_bPlaybackForward = forward; }
    virtual bool IsPlaybackForward() const { return m_bPlaybackForward; }
    virtual uint16_t GetCurrentFrame() const { return m_uCurrentFrame; }
    virtual uint16_t GetTotalFrames();
    // Clears the ended flag; the frame clock runs on.
    virtual void SetCurrentFrame(uint16_t frame);
    virtual void SetScale(Fixed scale);
    virtual void SetHScale(Fixed scale) { m_rHScale = scale; }
    virtual void SetVScale(Fixed scale) { m_rVScale = scale; }
    virtual Fixed GetHScale() const { return m_rHScale; }
    virtual Fixed GetVScale() const { return m_rVScale; }
    // Switches to the sequence at frame 0; direction, speed and loop stay.
    virtual void PlayAnimSequence(uint32_t hash);
    virtual void RestartAnimation() { SetCurrentFrame(0); }
    // Degrees.
    virtual void SetXRotation(Fixed degrees) { m_rXRotation = degrees; }
    virtual void SetYRotation(Fixed degrees) { m_rYRotation = degrees; }
    virtual void SetZRotation(Fixed degrees) { m_rZRotation = degrees; }
    virtual Fixed GetXRotation() { return m_rXRotation; }
    virtual Fixed GetYRotation() { return m_rYRotation; }
    virtual Fixed GetZRotation() { return m_rZRotation; }
    virtual AnimInfo* GetAnimInfo() { return this; }

    // AnimInfo.
    void SetAlpha(Fixed alpha) override { m_rAlpha = alpha; }
    // The pending value of a marker type; 0 while held or when none is pending.
    uint32_t GetCallback(uint32_t type) const override;
    // Consumes the marker until the next frame change.
    void ClearPendingCallback(uint32_t type) override;
    // Stores the hash only; SetAnchor looks the series up.
    void SetAnchorHash(uint32_t hash) override { m_uAnchorHash = hash; }
    bool HasPoint(uint32_t name, int32_t frame, uint32_t sequence) const override;
    bool HasPointSeries(uint32_t name, uint32_t sequence) const override;
    PointSeries const* GetPointSeries(uint32_t name, uint32_t sequence) const override;
    Vector3 GetPoint(uint32_t name, int32_t frame, uint32_t sequence) const override;
    // In view space, through the anchor of the frame now shown; 0 for no point.
    Vector3 GetPoint(PointSeries const* pSeries, int32_t frame) const override;
    virtual Vector3 GetAnimationPoint(PointSeries const* pSeries, int32_t frame) const;
    bool HasSequence(uint32_t hash) const override;
    bool HasRect(uint32_t name, int32_t frame, uint32_t sequence) const override;
    bool HasRectSeries(uint32_t name, uint32_t sequence) const override;
    Rectangle GetRect(uint32_t name, int32_t frame, uint32_t sequence) const override;
    // The view-space box around the frame's rectangle; 0 for no rectangle.
    Rectangle GetRect(RectSeries const* pSeries, int32_t frame) const override;
    virtual Rectangle GetLocalRect(uint32_t name, int32_t frame, uint32_t sequence) const;
    virtual Rectangle GetLocalRect(RectSeries const* pSeries, int32_t frame) const;
    bool AnimationHasLayer(uint32_t layer) const override;
    void SetLayerEnabled(uint32_t layer, bool enabled) override;
    // False for a layer the animation does not have.
    bool GetLayerEnabled(uint32_t layer) const override;
    void SetLayerDepth(uint32_t layer, Fixed depth) override;
    // Raw 0x7FFFFFFF for a layer the animation does not have.
    Fixed GetLayerDepth(uint32_t layer) const override;
    virtual void SetLayerAlpha(uint32_t layer, Fixed alpha);
    virtual Fixed GetLayerAlpha(uint32_t layer) const;
    void EnableZFlip(uint32_t, bool) override {}
    bool IsZFlipEnabled(uint32_t) const override { return false; }
    TileAnimData* GetTileAnimData() const override { return m_pData; }
    virtual uint16_t GetCurrentSequenceIndex() const { return m_uCurrentSequenceIndex; }
    // Setting it does not stop a running fade, which overwrites it at the next update.
    virtual void SetModulationColor(Vector3 const& colour) { m_vColour = colour; }
    virtual Vector3 GetModulationColor() const { return m_vColour; }
    // Fades the colour from start to end over duration ms, from the next update on.
    virtual void ModulateColor(Vector3 const& start, Vector3 const& end, uint32_t duration);
    void SetRelativeLayering(bool relative) override { m_bRelativeLayering = relative; }
    bool GetRelativeLayering() const override { return m_bRelativeLayering; }

    // Placement.
    void SetPosition(Fixed x, Fixed y, Fixed z) { SetPosition(Vector3(x, y, z)); }
    void SetPosition(Vector2 const& xy) override { SetPosition(Vector3(xy, m_Position.z)); }
    void SetPosition(Fixed x, Fixed y) { SetPosition(Vector3(x, y, m_Position.z)); }
    Vector3 const& GetPosition() const { return m_Position; }

    // What a character or collision rig of the physics layer uses.
    TileAnimation* GetTileAnimation() override { return this; }
    Animation* GetDrawable() override { return this; }
    HitTestable* GetHitTestable() override { return this; }
    void JoinAnimationEngine(AnimationEngine* engine) override;
    void LeaveAnimationEngine(AnimationEngine* engine) override;
    Vector3 const& GetPositionReference() const override { return m_Position; }
    bool AnySequenceHasRectSeries(uint32_t series) const override;
    Fixed GetDepth() const { return m_Position.z; }
    Fixed GetAlpha() const { return m_rAlpha; }
    // Pins the named point of every frame to the position; a name the current sequence
    // lacks turns the anchor off.
    void SetAnchor(uint32_t hash) override;
    void SetAnchorEnabled(bool enabled) override;
    bool IsAnchorEnabled() const { return m_bAnchorEnabled; }
    uint32_t GetAnchorHash() const { return m_uAnchorHash; }
    void UpdateWorldPosition();
    Vector3 const& GetWorldOrigin() const { return m_vWorldOrigin; }
    // Between animation space and view space for a frame (negative: the one shown).
    Vector3 VectorAnimationSpaceToWorld(Vector3 const& point, int32_t frame) const;
    Vector3 VectorWorldSpaceToAnimation(Vector3 const& point, int32_t frame) const;

    // Tests on the bounds of the named rect series.
    bool HitTestBounds(Vector2 const& point, uint32_t name) const;
    bool IntersectsTileAnim(TileAnimation const& other) const;
    bool IntersectsTileAnim(TileAnimation const& other, uint32_t name) const;
    // The intersection of the two bounds; (0, 0, 0, 0) and false when they miss.
    bool GetOverlap(TileAnimation const& other, Rectangle& overlap) const;

    // The layers of the frame under the drawing matrix, and into a batch.
    void InnerDraw();
    void InnerDrawBuffered(RenderBuffer2D& buffer);

private:
    struct LayerState
    {
        uint32_t m_uHash;
        Fixed m_rDepth;
        Fixed m_rAlpha;
        bool m_bEnabled;
    };

    // Resolves a sequence argument: CurrentSequence or a name hash.
    uint16_t SequenceIndex(uint32_t sequence) const;
    // A frame argument: negative for the frame shown.
    uint16_t FrameIndex(int32_t frame) const;
    LayerState* FindLayer(uint32_t hash);
    LayerState const* FindLayer(uint32_t hash) const;
    // A layer's depth or alpha; raw 0x7FFFFFFF for a layer the animation lacks.
    void SetLayerValue(uint32_t layer, Fixed LayerState::*field, Fixed value);
    Fixed GetLayerValue(uint32_t layer, Fixed LayerState::*field) const;
    // The flipped anchor point of a frame: 0 without an anchor series or point.
    Vector3 FlippedAnchor(int32_t frame) const;
    // The default bounds of the frame shown.
    Rectangle Bounds() const;
    // Texture coordinates of a tile's edges: half a texel in at the left and top, a
    // quarter at the right and bottom.
    struct TileTexCoords
    {
        Fixed m_rLeft, m_rRight, m_rTop, m_rBottom;
    };
    struct TexInsets
    {
        Fixed m_rStartU, m_rStartV; // two quarter texels
        Fixed m_rSizeU, m_rSizeV;   // a tile less a quarter texel
        TileTexCoords Apply(Fixed u, Fixed v) const
        {
            return {u + m_rStartU, u + m_rSizeU, v + m_rStartV, v + m_rSizeV};
        }
    };

    // The common start of the three draws: the frame loaded, the cursors on its first
    // block; false when there is nothing to draw.
    bool PrepareFrame();
    // The direct draw's matrix, billboarded without the Z rotation.
    void DrawDirect(bool billboarded);
    // Whether a block of the layer is drawn; its alpha (with the animation's, clamped)
    // and depth when it is.
    bool LayerDrawn(uint32_t layer, Fixed& alpha, Fixed& depth) const;
    TexInsets GetTexInsets() const;
    // The modulation colour, clamped to 0..1.
    Vector3 ClampedColour() const;

    static Fixed DefaultFPS;

    TileAnimData* m_pData;
    std::vector<uint32_t> m_MarkerTypes;
    std::vector<uint32_t> m_MarkerValues;
    uint16_t m_uCurrentFrame;
    Fixed m_rFrameClock;
    Fixed m_rSpeed;
    Fixed m_rBaseSpeed;
    Fixed m_rFramesPerSecond;
    Fixed m_rFrameDuration;
    bool m_bEnded;
    bool m_bRelativeLayering;
    bool m_bPlaybackForward;
    std::vector<LayerState> m_LayerStates;
    Fixed m_rXRotation;
    Fixed m_rYRotation;
    Fixed m_rZRotation;
    Fixed m_rHScale;
    Fixed m_rVScale;
    int8_t m_iHFlip;
    int8_t m_iVFlip;
    std::unique_ptr<TileAnimFrame> m_pFrameHolder;
    RectSeries const* m_pBoundsSeries;
    uint16_t m_uCurrentSequenceIndex;
    Fixed m_rAlpha;
    Vector3 m_vColour;
    Vector3 m_vFadeStart;
    Vector3 m_vFadeEnd;
    uint32_t m_uFadeElapsed;
    uint32_t m_uFadeDuration;
    Vector3 m_vWorldOrigin;
    bool m_bAnchorEnabled;
    bool m_bLoop;
    uint32_t m_uCurrentSequenceHash;
    uint32_t m_uAnchorHash;
    PointSeries const* m_pAnchorSeries;
};

} // namespace hv

#endif

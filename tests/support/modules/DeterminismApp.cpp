// A module whose every frame and every sound sample follow from fixed-point maths, the
// C library's generator and the device's mixer alone, so two builds of it (two
// architectures) must give the same screenshots and the same audio, byte for byte.
// Each frame: a fan of triangles turned by the engine's sine, boxes placed by rand(),
// and every 20 frames a short tone mixed from memory samples that start at an odd
// offset, with a pan and volume taken from rand().
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <GLES/gl.h>
#include <boost/shared_ptr.hpp>

#include "AppInterface.h"
#include "Vesk/CAudioNexo.h"
#include "engine/core/FixedPoint.h"
#include "engine/display/ScreenManager.h"
#include "engine/display/WindowManager.h"

namespace {

using hv::Fixed;

const int kSpokes = 12;
const uint32_t kToneFrames = 4000; // an eighth of a second at 32 kHz

class DeterminismApp : public CAppInterface {
public:
    void Enter() override
    {
        std::srand(1234u);
        hv::ScreenManager::Create();
        hv::WindowManager::Create();
    }

    void Update() override
    {
        if (m_frame % 20 == 0)
            StartTone();
        Draw();
        ++m_frame;
    }

    void Exit() override
    {
        m_audio.StopAllAudio();
        hv::WindowManager::Destroy();
        hv::ScreenManager::Destroy();
    }

private:
    void Draw()
    {
        hv::ScreenManager& screens = *hv::ScreenManager::GetPtr();
        hv::WindowManager& windows = *hv::WindowManager::sm_pInstance;
        screens.SetActiveScreen(0);
        windows.m_fClearColour[0] = Fixed::FromRaw(0x1000);
        windows.m_fClearColour[1] = Fixed::FromRaw(0x2000);
        windows.m_fClearColour[2] = Fixed::FromRaw(0x3000);
        windows.m_fClearColour[3] = Fixed(1);
        windows.Clear();

        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        const int32_t w = viewport[2], h = viewport[3];
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrthox(0, w << 16, h << 16, 0, -(1 << 16), 1 << 16);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glShadeModel(GL_FLAT);
        glEnableClientState(GL_VERTEX_ARRAY);

        // A fan of spokes around the centre, turned 3 degrees a frame: the corners come
        // from the engine's sine and cosine, in whole pixels so edges are exact.
        const Fixed radius(h / 3);
        const Fixed cx(w / 2), cy(h / 2);
        for (int s = 0; s < kSpokes; ++s) {
            const Fixed a0(static_cast<int32_t>(m_frame * 3 + s * (360 / kSpokes)));
            const Fixed a1 = a0 + Fixed(360 / kSpokes / 2);
            GLfixed v[6] = {
                Whole(cx),
                Whole(cy),
                Whole(cx + radius * hv::cos(a0)),
                Whole(cy + radius * hv::sin(a0)),
                Whole(cx + radius * hv::cos(a1)),
                Whole(cy + radius * hv::sin(a1)),
            };
            glColor4ub(static_cast<GLubyte>(40 + 17 * s), static_cast<GLubyte>(255 - 19 * s), 128, 255);
            glVertexPointer(2, GL_FIXED, 0, v);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }

        // Boxes where the generator says.
        for (int b = 0; b < 6; ++b) {
            const int32_t x = std::rand() % (w - 16), y = std::rand() % (h - 16);
            const GLfixed v[8] = {x << 16, y << 16, (x + 16) << 16, y << 16,
                                  x << 16, (y + 16) << 16, (x + 16) << 16, (y + 16) << 16};
            // One call a statement: the order of a call's arguments differs between compilers.
            const GLubyte red = static_cast<GLubyte>(std::rand() % 256);
            const GLubyte green = static_cast<GLubyte>(std::rand() % 256);
            glColor4ub(red, green, 255, 255);
            glVertexPointer(2, GL_FIXED, 0, v);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
        glDisableClientState(GL_VERTEX_ARRAY);
        hv::ScreenManager::GetPtr()->SwapBuffers(0);
    }

    // The nearest whole pixel, as a GL fixed-point coordinate.
    static GLfixed Whole(Fixed v) { return static_cast<GLfixed>((v + Fixed::FromRaw(0x8000)).GetRaw() & ~0xFFFF); }

    void StartTone()
    {
        // Stereo samples of a tone whose pitch the generator picks, placed one byte
        // into the block as a packed file image would have them.
        const Fixed degreesPerSample = Fixed::FromRaw(0x40000 + std::rand() % 0x80000);
        std::vector<int16_t> words(kToneFrames * 2);
        Fixed angle;
        for (uint32_t f = 0; f < kToneFrames; ++f) {
            const int16_t s = static_cast<int16_t>((hv::sin(angle) * Fixed(12000)).GetRaw() >> 16);
            words[2 * f] = s;
            words[2 * f + 1] = static_cast<int16_t>(-s / 2);
            angle += degreesPerSample;
            if (angle >= Fixed(360))
                angle -= Fixed(360);
        }
        std::vector<int16_t>& block = m_tones[m_nextTone];
        m_nextTone = (m_nextTone + 1) % 2;
        block.assign(words.size() + 1, 0);
        std::memcpy(reinterpret_cast<uint8_t*>(block.data()) + 1, words.data(), words.size() * 2);
        const Tarvex::Vesk::tAudioHeader header{1, Tarvex::Vesk::kAudioHeaderStereo, 32000,
                                                static_cast<uint32_t>(words.size() * 2)};
        const int pan = std::rand() % 201 - 100;
        const int volume = 40 + std::rand() % 61;
        m_audio.StartAudio(header, block.data(), nullptr, static_cast<Tarvex::Vesk::tAudioVolume>(volume), 100,
                           static_cast<Tarvex::Vesk::tAudioPan>(pan));
    }

    Tarvex::Vesk::CAudioNexo m_audio;
    // Two blocks: a tone (an eighth of a second) ends long before its block is reused
    // 40 frames later.
    std::vector<int16_t> m_tones[2];
    int m_nextTone = 0;
    uint32_t m_frame = 0;
};

} // namespace

extern "C" __attribute__((visibility("default"))) boost::shared_ptr<CAppInterface> CreateApp(void*)
{
    return boost::shared_ptr<CAppInterface>(new DeterminismApp);
}

#ifndef TESTS_ENGINE_ANIMATION_GLCALLCOUNTER_H
#define TESTS_ENGINE_ANIMATION_GLCALLCOUNTER_H

// Counts the GL calls that batching and frame loading are about. This test program
// defines glDrawArrays, glTexImage2D and glTexSubImage2D itself: the engine's calls
// land here, are counted and go on to the real driver.
#include <vector>

struct GLCallCounts {
    std::vector<int> drawArrays; // the vertex count of each draw
    int texImage = 0;
    int texSubImage = 0;

    int Uploads() const { return texImage + texSubImage; }
};

// The counts since the last reset.
GLCallCounts& GLCalls();
void ResetGLCalls();

#endif

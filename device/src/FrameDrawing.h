#pragma once
// The device's side of the frame-drawing switch (device::SetDrawing): back to drawing
// every frame, with no reads counted, when the device resets.
namespace device {
void ResetFrameDrawing();
} // namespace device

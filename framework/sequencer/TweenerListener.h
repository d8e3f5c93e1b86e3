#ifndef HVFW_SEQUENCER_TWEENERLISTENER_H
#define HVFW_SEQUENCER_TWEENERLISTENER_H

namespace hvfw {

class TweenerParam;

// Told of every tween of the tweeners it registers with; it tells tweens apart by
// their descriptions. Each event does nothing unless overridden.
class TweenerListener {
public:
    virtual ~TweenerListener();

    virtual void onStart(TweenerParam& param);
    virtual void onStep(TweenerParam& param);
    virtual void onComplete(TweenerParam& param);
};

} // namespace hvfw

#endif

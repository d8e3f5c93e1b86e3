#ifndef HVFW_SEQUENCER_CLASSFUNCSEQITEM_H
#define HVFW_SEQUENCER_CLASSFUNCSEQITEM_H

#include "framework/sequencer/SequencerItem.h"

namespace hvfw {

// The thunk a ClassFuncSeqItem calls: M on the object seen as a T (a virtual M
// dispatches to the object's override).
template <class T, void (T::*M)()>
void ClassFunc(void* object)
{
    (static_cast<T*>(object)->*M)();
}

template <class T, void (T::*M)() const>
void ClassFunc(void* object)
{
    (static_cast<T const*>(object)->*M)();
}

// Calls one member function once, in the frame it starts.
class ClassFuncSeqItem : public SequencerItem {
public:
    typedef void (*Function)(void*);

    ClassFuncSeqItem(Function function, void* object, uint32_t id = 0);

    bool Update(uint32_t dt) override;

private:
    Function m_pFunction;
    void* m_pObject;
};

} // namespace hvfw

#endif

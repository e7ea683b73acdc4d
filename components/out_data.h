#pragma once
// How the calculation dispatcher hands a result to a result panel without knowing the
// panel's class: writing stores the result and redraws the panel, reading returns what
// was stored. The dispatcher finds the panel in the panel registry and casts to this.

namespace vnl {

template <class T>
class OutData {
public:
    virtual ~OutData() = default;
    virtual void outData(T value) = 0;
    virtual const T& outData() const = 0;
};

}  // namespace vnl

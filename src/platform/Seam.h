// SPDX-License-Identifier: MIT
#pragma once

// One replaceable implementation of an interface: the program's own until a
// test puts another in its place. Message boxes, save dialogs and the
// desktop's viewer each go through one, so that tests answer them without
// a window.
template <class I>
class TSeam
{
public:
    explicit TSeam(I &standard) : FStandard(standard), FCurrent(&standard) {}

    I *operator->() const { return FCurrent; }

    // Puts replacement in place (nullptr restores the program's own) and
    // returns the one it replaces.
    I *Replace(I *replacement)
    {
        I *previous = FCurrent;
        FCurrent = replacement ? replacement : &FStandard;
        return previous;
    }

private:
    I &FStandard;
    I *FCurrent;
};

// SPDX-License-Identifier: MIT
// The panel's word to screen readers on how its keys work: said once as
// the focus comes in, with the first jumper read, not at every move.

#include "SetupCtrls/RadioPanel.h"

#include "SetupCtrls/TwoJumper.h"
#include "platform/AccessibleEvents.h"

TTwoJumper *TRadioPanel::KeysHintJumper() const
{
    return FKeysHintJumper;
}

void TRadioPanel::setKeysHintJumper(TTwoJumper *jumper)
{
    TTwoJumper *before = FKeysHintJumper;
    if (jumper == before)
        return;
    FKeysHintJumper = jumper;
    // A screen reader keeps what it read of each jumper until told it changed.
    for (TTwoJumper *changed : {before, jumper}) {
        if (changed)
            AnnounceDescriptionChange(changed);
    }
}

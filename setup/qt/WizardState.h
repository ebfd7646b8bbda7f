// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// WizardState: what the wizard's pages share — the choices being made, the
// setup's language and texts, this machine's folders and the answers about
// the system. One instance, owned by SetupWizard; the pages borrow it and
// write the choices their controls hold. GUI thread only.
#include "setup/InstallChoices.h"
#include "setup/SetupEnvironment.h"
#include "setup/SetupTexts.h"
#include "setup/SystemProbe.h"

struct WizardState {
    int language = bv::setup::kSpanish;
    const bv::setup::SetupTexts* texts = nullptr;
    bv::setup::InstallChoices choices;
    bv::setup::SetupEnvironment env;
    bv::setup::SystemTests system;
};

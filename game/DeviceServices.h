// Hands the services what they need from other layers: the level store its
// file access, and the device services of CommonSrc3/_common the encrypted
// settings store for the sound switches and the installation's ids for the
// platform bridge; and the data layer the folder of an earlier version's
// files when the host names one. The application calls it
// once at start, before any service is first used.
#pragma once

void installDeviceServices();
// The accessibility settings' store, which also reads them anew (after the
// settings were replaced by an imported progress file).
void installAccessibilityStore();

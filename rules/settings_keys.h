#pragma once
// Start-up overrides of the settings file that the turn flow reads. Defined by the settings.

// The person key: not 0 = do not centre the map view on the capital when a turn starts.
int GetPersonKey();

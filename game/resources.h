// The resource table: every picture and sound in its handle.
#pragma once

void LoadGameResources();

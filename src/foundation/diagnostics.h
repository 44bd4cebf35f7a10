#pragma once

#include <QString>

// One diagnostic line on standard output. Any thread may call it: lines never
// interleave.
void diagnostic(const QString &ligne);

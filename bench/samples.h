#pragma once

#include <QList>

// The middle value of repeated measurements (the mean of the two middle ones for an even
// count); 0 for none. Robust against the odd run slowed by the rest of the machine.
double median(QList<double> values);

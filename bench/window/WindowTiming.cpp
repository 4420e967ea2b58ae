#include "bench/window/WindowTiming.h"

#include <algorithm>
#include <chrono>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>

double SecondsUntilPainted(QAbstractButton& button, QAbstractItemView& view) {
    const auto start = std::chrono::steady_clock::now();
    button.click();
    // The forced repaint makes sure the measured time holds one paint of the final state.
    QCoreApplication::processEvents();
    view.viewport()->repaint();
    QCoreApplication::processEvents();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

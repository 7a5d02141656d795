// SPDX-License-Identifier: GPL-3.0-or-later
#include "encodingdesigns.h"

namespace {

constexpr std::array<int, 8> variant2SlotLefts{240, 1800, 3360, 4920, 6480, 8040, 9600, 11160};
constexpr std::array<int, 10> variant3SlotLefts{0,    1320, 2640, 3960,  5280,
                                                6600, 7920, 9360, 10560, 11880};

constexpr const char *hint = "Запишите слова с помощью азбуки Морзе";

constexpr EncodingDesign variant2{
    .window = {Role::Variant2,
               {"Form5", "ВАРИАНТ 2", Frame::Sizable, 13035, 9210, qRgb(255, 224, 192)}},
    .board = {.cellTops = {600, 1560, 2640, 3720},
              .labelTops = {240, 1320, 2280, 3360},
              .eCellWidth = 1200,
              .pic7 = {12000, 840, 255, 135},
              .picz = {9120, 4800, 1215, 615},
              .placesLetters = true},
    .row = {.slotLefts = variant2SlotLefts,
            .slotTop = 6360,
            .slotWidth = 1215,
            .slotHeight = 615,
            .fillable = 8,
            .stretched = 8,
            .line1Top = 6000,
            .line3Top = 7320,
            .lineRight = 12840},
    .wordLabel = {3120, 4680, 5535, 945},
    .wrapsWord = false,
    .clearAll = {10440, 4440, 1335, 1455},
    .result = {480, 5040, 11295, 495},
    .forward = {7800, 7440, 1695, 975},
    .exit = {11160, 8040, 1575, 975},
    .hint = hint,
    .chain = {{
        {"Драйвер", "ДРАЙВЕР"},
        {"мышь", "МЫШЬ"},
        {"форма", "ФОРМА"},
        {"система", "СИСТЕМА"},
        {"диск", "ДИСК"},
    }},
};

constexpr EncodingDesign variant3{
    .window = {Role::Variant3,
               {"Form7", "ВАРИАНТ 3", Frame::Sizable, 12945, 9315, qRgb(255, 192, 255)}},
    .board = {.cellTops = {480, 1440, 2520, 3600},
              .labelTops = {120, 1200, 2160, 3240},
              .eCellWidth = 1215,
              .pic7 = {12000, 480, 255, 135},
              .picz = {9120, 4800, 1215, 615},
              .placesLetters = true},
    .row = {.slotLefts = variant3SlotLefts,
            .slotTop = 6360,
            .slotWidth = 1095,
            .slotHeight = 615,
            .fillable = 9,
            .stretched = 9,
            .line1Top = 6000,
            .line3Top = 7320,
            .lineRight = 14520},
    .wordLabel = {2280, 4440, 6855, 1305},
    .wrapsWord = true,
    .clearAll = {10440, 4440, 1335, 1455},
    .result = {240, 4920, 11295, 495},
    .forward = {8520, 7440, 1695, 975},
    .exit = {11400, 8160, 1335, 975},
    .hint = hint,
    .chain = {{
        {"Устройство для длительного хранения информации", "ВИНЧЕСТЕР"},
        {"Устройство для быстрого перемещения по экрану", "МЫШЬ"},
        {"Определенная последовательность действий программы", "АЛГОРИТМ"},
        {"Устройство визуального отображения информации", "МОНИТОР"},
        {"Устройство для печати информации на бумаге", "ПРИНТЕР"},
    }},
};

} // namespace

const EncodingDesign &variant2Design()
{
    return variant2;
}

const EncodingDesign &variant3Design()
{
    return variant3;
}

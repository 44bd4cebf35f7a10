#pragma once

#include <array>

// Screen widths the window and the wall view know how to lay out.
inline constexpr std::array<int, 39> largeurs_ecran_acceptees{
    1200, 1210, 1216, 1224, 1280, 1301, 1334, 1344, 1360, 1366, 1368, 1397, 1400,
    1415, 1440, 1444, 1463, 1477, 1500, 1504, 1517, 1536, 1544, 1564, 1600, 1644,
    1654, 1680, 1683, 1700, 1707, 1722, 1750, 1768, 1776, 1792, 1807, 1829, 1920};

constexpr bool largeur_ecran_acceptee(int largeur)
{
    for (int l : largeurs_ecran_acceptees)
        if (l == largeur)
            return true;
    return false;
}

inline constexpr char version_tolvani[] = "0.6.8";

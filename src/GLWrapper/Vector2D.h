#pragma once

#include <QPointF>

// A 2-D vector of two single-precision floats, as the handle overlay moves
// its handles: every operation is done in float, so results are the same
// wherever the overlay computes them. A plain value, copied freely.
class Vector2D
{
public:
    constexpr Vector2D(float x, float y) : m_x(x), m_y(y) {}
    // Each coordinate rounded to the nearest float.
    explicit Vector2D(const QPointF &point);

    float X() const { return m_x; }
    float Y() const { return m_y; }
    void setX(float x) { m_x = x; }
    void setY(float y) { m_y = y; }

    Vector2D operator+(const Vector2D &v) const { return {m_x + v.m_x, m_y + v.m_y}; }
    Vector2D operator-(const Vector2D &v) const { return {m_x - v.m_x, m_y - v.m_y}; }
    // Component by component.
    Vector2D operator*(const Vector2D &v) const { return {m_x * v.m_x, m_y * v.m_y}; }
    Vector2D operator*(float s) const { return {m_x * s, m_y * s}; }
    // No check: a zero divisor gives infinities or NaN as IEEE floats do.
    Vector2D operator/(float s) const { return {m_x / s, m_y / s}; }
    // A NaN component makes a vector differ from every vector, itself too.
    bool operator!=(const Vector2D &v) const { return !(m_x == v.m_x) || !(m_y == v.m_y); }

    float Len() const;
    // atan2(y, x) in radians.
    float Angle() const;
    // Per component the other's value when ours is strictly smaller; equal
    // components and comparisons with NaN keep ours.
    Vector2D Max(const Vector2D &v) const;

private:
    float m_x = 0;
    float m_y = 0;
};

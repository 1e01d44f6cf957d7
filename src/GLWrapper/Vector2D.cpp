/*
 * Computes the length, the angle and the per-component maximum of a float vector, and narrows a
 * QPointF to floats.
 */
#include "Vector2D.h"

#include <cmath>

Vector2D::Vector2D(const QPointF &point) : m_x(float(point.x())), m_y(float(point.y())) {}

float Vector2D::Len() const
{
    return std::sqrt(m_x * m_x + m_y * m_y);
}

float Vector2D::Angle() const
{
    return std::atan2(m_y, m_x);
}

Vector2D Vector2D::Max(const Vector2D &v) const
{
    return {m_x < v.m_x ? v.m_x : m_x, m_y < v.m_y ? v.m_y : m_y};
}

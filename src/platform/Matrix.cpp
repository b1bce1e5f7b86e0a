/*
 * Builds 4x4 matrices in row-vector form: a point is multiplied as a row on the left, translation
 * sits in row 3, and A*B applies A before B. Every builder starts from a default Matrix, which
 * isIdentity shows is the identity, and fills in only the entries it changes. transformCoord and
 * matrixInverse work on the same layout.
 */
#include "platform/Matrix.h"
#include <cmath>

namespace {
Vector3 sub(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vector3 cross(const Vector3& a, const Vector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vector3 normalize(const Vector3& a)
{
    float len = std::sqrt(a.dot3(a));
    // A zero-length vector comes back unchanged instead of being divided by zero.
    if (len == 0.0f)
        return a;
    return {a.x / len, a.y / len, a.z / len};
}
}

Matrix Matrix::scaling(float sx, float sy, float sz)
{
    Matrix r;
    r.m[0][0] = sx;
    r.m[1][1] = sy;
    r.m[2][2] = sz;
    return r;
}

Matrix Matrix::translation(float x, float y, float z)
{
    Matrix r;
    // Row 3 adds to a point through its implicit w of 1, as transformCoord shows.
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

Matrix Matrix::rotationYawPitchRoll(float yaw, float pitch, float roll)
{
    float cy = std::cos(yaw), sy = std::sin(yaw);
    float cp = std::cos(pitch), sp = std::sin(pitch);
    float cr = std::cos(roll), sr = std::sin(roll);
    Matrix z;
    z.m[0][0] = cr;
    z.m[0][1] = sr;
    z.m[1][0] = -sr;
    z.m[1][1] = cr;
    Matrix x;
    x.m[1][1] = cp;
    x.m[1][2] = sp;
    x.m[2][1] = -sp;
    x.m[2][2] = cp;
    Matrix y;
    y.m[0][0] = cy;
    y.m[0][2] = -sy;
    y.m[2][0] = sy;
    y.m[2][2] = cy;
    // With row vectors this product applies roll about z first, then pitch about x, then yaw about
    // y.
    return z * x * y;
}

Matrix Matrix::lookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up)
{
    // Left-handed view: z points from eye towards at, and x is up × z. y = z × x needs no
    // normalising because z and x are already unit length and at right angles.
    Vector3 zaxis = normalize(sub(at, eye));
    Vector3 xaxis = normalize(cross(up, zaxis));
    Vector3 yaxis = cross(zaxis, xaxis);
    Matrix r;
    const Vector3 axes[3] = {xaxis, yaxis, zaxis};
    for (int c = 0; c < 3; ++c) {
        r.m[0][c] = axes[c].x;
        r.m[1][c] = axes[c].y;
        r.m[2][c] = axes[c].z;
        // Example: eye (0,0,-5), at the origin and up (0,1,0) give the three unit axes and row 3
        // (0,0,5), so the eye maps to z 0 and the origin to z 5.
        r.m[3][c] = -axes[c].dot3(eye);
    }
    return r;
}

Matrix Matrix::perspectiveLH(float w, float h, float zn, float zf)
{
    Matrix r;
    // w and h are the size of the view volume at the near plane.
    r.m[0][0] = 2.0f * zn / w;
    r.m[1][1] = 2.0f * zn / h;
    r.m[2][2] = zf / (zf - zn);
    // Copies view-space z into w for the perspective divide.
    r.m[2][3] = 1.0f;
    // Maps z = zn to depth 0 and z = zf to 1 after the divide. With zn 1 and zf 101, m[2][2] is
    // 1.01 and m[3][2] is -1.01, so z 1 gives 0/1 and z 101 gives 101/101.
    r.m[3][2] = zn * zf / (zn - zf);
    r.m[3][3] = 0.0f;
    return r;
}

// Each entry is a row of this times a column of b.
Matrix Matrix::operator*(const Matrix& b) const
{
    Matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j] + m[i][3] * b.m[3][j];
    return r;
}

// Exact float comparison, with no tolerance.
bool Matrix::operator==(const Matrix& b) const
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (m[i][j] != b.m[i][j])
                return false;
    return true;
}

bool Matrix::isIdentity() const { return *this == Matrix{}; }

bool matrixInverse(Matrix& out, const Matrix& a)
{
    // Cofactors of the 2x2 minors of the top and bottom row pairs.
    const float(*m)[4] = a.m;
    float s0 = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    float s1 = m[0][0] * m[1][2] - m[1][0] * m[0][2];
    float s2 = m[0][0] * m[1][3] - m[1][0] * m[0][3];
    float s3 = m[0][1] * m[1][2] - m[1][1] * m[0][2];
    float s4 = m[0][1] * m[1][3] - m[1][1] * m[0][3];
    float s5 = m[0][2] * m[1][3] - m[1][2] * m[0][3];
    float c5 = m[2][2] * m[3][3] - m[3][2] * m[2][3];
    float c4 = m[2][1] * m[3][3] - m[3][1] * m[2][3];
    float c3 = m[2][1] * m[3][2] - m[3][1] * m[2][2];
    float c2 = m[2][0] * m[3][3] - m[3][0] * m[2][3];
    float c1 = m[2][0] * m[3][2] - m[3][0] * m[2][2];
    float c0 = m[2][0] * m[3][1] - m[3][0] * m[2][1];
    // Laplace expansion over the six pairs of 2x2 minors. out keeps its old value whenever false
    // is returned.
    float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    if (det == 0.0f || !std::isfinite(det))
        return false;
    float inv = 1.0f / det;
    // A determinant that is finite but very small can still give an infinite reciprocal.
    if (!std::isfinite(inv))
        return false;
    Matrix r;
    r.m[0][0] = (m[1][1] * c5 - m[1][2] * c4 + m[1][3] * c3) * inv;
    r.m[0][1] = (-m[0][1] * c5 + m[0][2] * c4 - m[0][3] * c3) * inv;
    r.m[0][2] = (m[3][1] * s5 - m[3][2] * s4 + m[3][3] * s3) * inv;
    r.m[0][3] = (-m[2][1] * s5 + m[2][2] * s4 - m[2][3] * s3) * inv;
    r.m[1][0] = (-m[1][0] * c5 + m[1][2] * c2 - m[1][3] * c1) * inv;
    r.m[1][1] = (m[0][0] * c5 - m[0][2] * c2 + m[0][3] * c1) * inv;
    r.m[1][2] = (-m[3][0] * s5 + m[3][2] * s2 - m[3][3] * s1) * inv;
    r.m[1][3] = (m[2][0] * s5 - m[2][2] * s2 + m[2][3] * s1) * inv;
    r.m[2][0] = (m[1][0] * c4 - m[1][1] * c2 + m[1][3] * c0) * inv;
    r.m[2][1] = (-m[0][0] * c4 + m[0][1] * c2 - m[0][3] * c0) * inv;
    r.m[2][2] = (m[3][0] * s4 - m[3][1] * s2 + m[3][3] * s0) * inv;
    r.m[2][3] = (-m[2][0] * s4 + m[2][1] * s2 - m[2][3] * s0) * inv;
    r.m[3][0] = (-m[1][0] * c3 + m[1][1] * c1 - m[1][2] * c0) * inv;
    r.m[3][1] = (m[0][0] * c3 - m[0][1] * c1 + m[0][2] * c0) * inv;
    r.m[3][2] = (-m[3][0] * s3 + m[3][1] * s1 - m[3][2] * s0) * inv;
    r.m[3][3] = (m[2][0] * s3 - m[2][1] * s1 + m[2][2] * s0) * inv;
    out = r;
    return true;
}

Vector3 transformCoord(const Vector3& p, const Matrix& a)
{
    const float(*m)[4] = a.m;
    float x = p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0];
    float y = p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1];
    float z = p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2];
    float w = p.x * m[0][3] + p.y * m[1][3] + p.z * m[2][3] + m[3][3];
    // A w of 0 leaves the coordinates undivided; for affine matrices w is 1 and the division
    // changes nothing.
    if (w == 0.0f)
        return {x, y, z};
    return {x / w, y / w, z / w};
}

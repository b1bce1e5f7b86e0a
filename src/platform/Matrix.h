#pragma once
#include "engine/Vector3.h"

// A 4x4 float matrix for row vectors: a point p becomes p x M, so in A x B the
// transform A applies first. All helpers are left-handed (x right, y up, z away
// from the viewer), as the drawing code of the program expects.
struct Matrix {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix identity() { return Matrix{}; }
    static Matrix scaling(float sx, float sy, float sz);
    static Matrix translation(float x, float y, float z);
    // Roll about z first, then pitch about x, then yaw about y.
    static Matrix rotationYawPitchRoll(float yaw, float pitch, float roll);
    // The view of an eye at eye looking at at, with up as the upward direction.
    static Matrix lookAtLH(const Vector3& eye, const Vector3& at, const Vector3& up);
    // Perspective with a view of width w and height h at the near plane zn.
    static Matrix perspectiveLH(float w, float h, float zn, float zf);

    Matrix operator*(const Matrix& b) const;
    bool operator==(const Matrix& b) const;
    bool isIdentity() const;
};

// The inverse of a; false (and out unchanged) when a cannot be inverted.
bool matrixInverse(Matrix& out, const Matrix& a);

// The point (x, y, z, 1) x M, divided by its w.
Vector3 transformCoord(const Vector3& p, const Matrix& m);

// The ground of an empty cell: a square of the vertex colour with rounded corners. Their edge is worked out for each
// pixel instead of sampled from a sliced picture, which costs the software renderer about half as much, and the cells
// cover a third of the battle's blended pixels.
// The corners' radius, as a share of the side: that of ui/sprites/rounded.svg at the cell's size.
#pragma property float _Radius 0.078125

vec4 Shade() {
    vec2 beyondCorner = abs(vUv - 0.5) - (0.5 - _Radius);
    float outside = length(max(beyondCorner, 0.0)) + min(max(beyondCorner.x, beyondCorner.y), 0.0) - _Radius;
    float perPixel = max(length(vec2(dFdx(outside), dFdy(outside))), 1e-6);
    return Premultiply(vColor) * clamp(0.5 - outside / perPixel, 0.0, 1.0);
}

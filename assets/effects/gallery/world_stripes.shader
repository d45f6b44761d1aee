// Diagonal stripes laid out by each vertex's place in the world, carried in the second texture coordinates, so that
// separate widgets show one continuous pattern.
#pragma mode blend
#pragma property vec4 _Color 1 1 1 1

vec4 Shade() {
    float stripe = step(0.5, fract((vUv2.x + vUv2.y) * 0.05));
    vec4 color = mix(vColor, vec4(1.0, 0.84, 0.37, 1.0), stripe);
    return Premultiply(color * _Color);
}
